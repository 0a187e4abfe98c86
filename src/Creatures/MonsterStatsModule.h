#pragma once
// A monster's stats: its speed is copied from the data asset once, its health read from it at
// each read.
#include "Creatures/IMonsterStatsModule.h"
#include "Creatures/StatsModule.h"

class MonsterDataSO;

class MonsterStatsModule : public StatsModule, public IMonsterStatsModule {
public:
    explicit MonsterStatsModule(const MonsterDataSO* monsterDataSo);

    ECreatureType CreatureType() const override { return ECreatureType::Monster; }
    float MovementSpeed() const override { return movementSpeed; }
    int MaxHealth() const override;

private:
    const MonsterDataSO* _monsterDataSo;
};

#pragma once
// The player's stats. Everything but the speed is read from the data asset at each read, so
// a tuned asset shows at once; the speed is copied once and never changes (a hit slow-down
// scales it in the movement module instead).
#include "Creatures/IPlayerStatsModule.h"
#include "Creatures/StatsModule.h"

class PlayerDataSO;

class PlayerStatsModule : public StatsModule, public IPlayerStatsModule {
public:
    explicit PlayerStatsModule(const PlayerDataSO* playerDataSo);

    ECreatureType CreatureType() const override { return ECreatureType::Player; }
    float MovementSpeed() const override { return movementSpeed; }
    float WaitingTime() const override;
    float PaymentDelay() const override;
    int MaxProductInventorySize() const override;
    int MaxHealth() const override;
    int Damage() const override;
    float AttackDelay() const override;

private:
    const PlayerDataSO* _playerDataSo;
};

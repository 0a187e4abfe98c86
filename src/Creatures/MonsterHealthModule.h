#pragma once
// A monster's health. The maximum comes from the stats, except where the stage level sets
// it for a material; a hit that leaves exactly 0 is survived, the next one kills.
#include "Creatures/HealthModule.h"
#include "Creatures/IMonsterHealthModule.h"

class IHealthProperty;

class MonsterHealthModule : public HealthModule, public IMonsterHealthModule {
public:
    static constexpr int HitSound = 28;

    explicit MonsterHealthModule(const IHealthProperty* monsterStatModule);

    void Initialize(EMaterialType materialType) override;
    bool TakeDamage(int damage) override;
    int CurrentHealth() const override { return _currentHealth; }
    int MaxHealth() const override { return _maxHealth; }

    // The maximum health of a material on a stage level, given the stats' own maximum.
    static int MaxHealthFor(int stageLevel, EMaterialType materialType, int baseHealth);

private:
    const IHealthProperty* _monsterStatModule;
    int _currentHealth = 0;
    int _maxHealth = 0;
};

/*
 * Sets a monster's health at the start of each life and subtracts hits from it. Initialize needs
 * the game manager to exist, because the stage level in its save record can override the stats'
 * maximum.
 */
#include "Creatures/MonsterHealthModule.h"

#include <algorithm>

#include "Creatures/IHealthProperty.h"
#include "Managers/GameManager.h"
#include "UI/MusicManager.h"

MonsterHealthModule::MonsterHealthModule(const IHealthProperty* monsterStatModule)
    : _monsterStatModule(monsterStatModule) {}

int MonsterHealthModule::MaxHealthFor(int stageLevel, EMaterialType materialType, int baseHealth) {
    // The override ignores baseHealth: C has 280 on stage 2, but on stage 1 it keeps the base.
    if (stageLevel == 2 && materialType == EMaterialType::C) return 280;
    if ((stageLevel == 1 || stageLevel == 2) && materialType == EMaterialType::B) return 190;
    return baseHealth;
}

void MonsterHealthModule::Initialize(EMaterialType materialType) {
    const int baseHealth = _monsterStatModule ? _monsterStatModule->MaxHealth() : 0;
    const int stageLevel = GameManager::Instance()->SaveRecord().CurrentStageLevel;
    _maxHealth = MaxHealthFor(stageLevel, materialType, baseHealth);
    _currentHealth = _maxHealth;
}

bool MonsterHealthModule::TakeDamage(int damage) {
    if (MusicManager* music = MusicManager::Instance()) music->PlayAudio(music->Clip(HitSound));
    // In 64 bits, so no damage from content can wrap the sum.
    const long long left = static_cast<long long>(_currentHealth) - damage;
    // With 10 health, a hit of 10 stores 0 and returns true; a hit of 15 gives -5, stores 0 and
    // returns false.
    _currentHealth = static_cast<int>(std::max(0LL, left));
    return left >= 0;
}

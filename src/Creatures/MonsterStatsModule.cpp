/*
 * Supplies a monster's speed and health from its data asset; without an asset both are zero.
 */
#include "Creatures/MonsterStatsModule.h"

#include "Managers/DataAssets/CreatureDataSO.h"

MonsterStatsModule::MonsterStatsModule(const MonsterDataSO* monsterDataSo) : _monsterDataSo(monsterDataSo) {
    movementSpeed = monsterDataSo ? monsterDataSo->BaseMovementSpeed : 0.f;
}

int MonsterStatsModule::MaxHealth() const { return _monsterDataSo ? _monsterDataSo->BaseHealth : 0; }

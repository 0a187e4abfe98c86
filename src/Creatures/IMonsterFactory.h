#pragma once
// Lends monsters of a material from their pool.
#include <functional>

#include "Engine/Core/Math.h"
#include "Items/EMaterialType.h"
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

class IMonster;
class MonsterDataSO;

class IMonsterFactory : public Modules::DesignPatterns::Singletons::IRegisterReference<const MonsterDataSO*> {
public:
    // A monster of `monsterType`, initialised at (x, y, 0). When it dies it goes back to its
    // pool, then `returnAction` (if any) is called with it. Null when the monster data has no
    // template for the material.
    virtual IMonster* GetMonster(Engine::Vector2 spawnPosition, EMaterialType monsterType,
                                 std::function<void(IMonster*)> returnAction) = 0;
};

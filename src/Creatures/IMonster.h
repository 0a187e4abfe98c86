#pragma once
// A monster as its factory and its hunting zone see it: a pooled creature of one material,
// set up once with the monster data and initialised each time it is lent, with the place it
// appears at and what to do when it dies.
#include <functional>

#include "Creatures/ICreature.h"
#include "Creatures/ITakeDamage.h"
#include "Engine/Core/Math.h"
#include "Items/EMaterialType.h"
#include "Modules/DesignPatterns/ObjectPools/IPoolable.h"
#include "Modules/DesignPatterns/Singletons/IInitializable.h"
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

class MonsterDataSO;

class IMonster
    : public virtual ICreature,
      public Modules::DesignPatterns::ObjectPools::IPoolable,
      public Modules::DesignPatterns::Singletons::IRegisterReference<const MonsterDataSO*>,
      public Modules::DesignPatterns::Singletons::IInitializable<EMaterialType, Engine::Vector3, std::function<void()>>,
      public ITakeDamage {
public:
    // The material it was last initialised with.
    virtual EMaterialType MaterialType() const = 0;
};

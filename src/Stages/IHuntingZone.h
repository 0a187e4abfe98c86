#pragma once
// A hunting zone as the hunting-zone controller sees it. The player's collision module also
// recognises one by this contract on a hunting-zone collider's object or one of its parents.
#include <functional>
#include <vector>

#include "Engine/Core/Object.h"

#include "Buildings/Unlock/IUnlockZoneProperty.h"
#include "Modules/DesignPatterns/Singletons/IInitializable.h"
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

class ICreatureController;
class IItem;
class IItemFactory;
class IMonster;

class IHuntingZone : public Modules::DesignPatterns::Singletons::IRegisterReference<ICreatureController*, IItemFactory*,
                                                                                    std::function<void(IItem*)>>,
                     public Modules::DesignPatterns::Singletons::IInitializable<>,
                     public virtual IUnlockZoneProperty {
public:
    // Keeps the population topped up; called every frame.
    virtual void SpawnMonsters() = 0;
    // The monsters alive in the zone.
    virtual const std::vector<Engine::Ref<IMonster>>& CurrentSpawnedMonsters() const = 0;
};

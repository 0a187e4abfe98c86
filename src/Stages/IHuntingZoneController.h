#pragma once
#include <map>
#include <string>

#include "Engine/Core/Object.h"

class HuntingZone;
class ICreatureController;
class IItemFactory;
class IPlayer;

class IHuntingZoneController {
public:
    virtual ~IHuntingZoneController() = default;
    virtual void RegisterReference(ICreatureController* creatureController, IItemFactory* itemController,
                                   IPlayer* player) = 0;
    virtual void Initialize() = 0;
    // Hunting-zone key -> hunting zone; the first zone with a key is the one listed.
    virtual const std::map<std::string, Engine::Ref<HuntingZone>>& HuntingZones() const = 0;
    virtual void HandleOnRegisterPlayer(IPlayer* player, bool registered) = 0;
    // Called every frame by the village zone, in this order: top up every zone's monsters, hand
    // the drops in range to the player, age the drops.
    virtual void SpawnMonsters() = 0;
    virtual void SendDroppedItem() = 0;
    virtual void ControlDroppedItem() = 0;
};

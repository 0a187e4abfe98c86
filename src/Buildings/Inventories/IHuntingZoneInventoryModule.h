#pragma once
#include "Buildings/Inventories/IBuildingInventoryModule.h"
#include "Engine/Core/Event.h"

// A hunting zone's inventory: it books nothing and only relays the coins that land on the
// zone's unlock pad.
class IHuntingZoneInventoryModule : public virtual IBuildingInventoryModule {
public:
    // Raised with the number of coins that landed.
    virtual Engine::Event<int>& OnMoneyReceived() = 0;
};

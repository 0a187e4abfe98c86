#pragma once
// A creature's inventory as a building sees it: it queues at a building's zone (by its
// creature type, the player first) and takes what the building sends.
#include "Buildings/Inventories/IItemReceiver.h"
#include "Creatures/ECreatureType.h"
#include "Managers/UnbookedGoods.h"

class ITradeZone;

class ICreatureItemReceiver : public virtual IItemReceiver {
public:
    virtual ECreatureType CreatureType() const = 0;
    // The creature connects to (or leaves) a trade zone; the zone's access flags decide
    // whether it gives there, takes there, or both.
    virtual void RegisterItemReceiver(ITradeZone* zone, bool isConnected) = 0;
    // As ReceiveItemThroughTransfer, from a building store that the save keeps at `giver`: a
    // creature the save does not keep gives the goods back there at a save, until it has
    // handed them on.
    virtual void ReceiveItemFrom(const SavedBookPlace& giver, const std::string& inputItemKey, int count,
                                 Engine::Vector3 currentSenderPosition) {
        (void)giver;
        ReceiveItemThroughTransfer(inputItemKey, count, currentSenderPosition);
    }
};

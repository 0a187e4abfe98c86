#pragma once
// A building's store: it books what creatures give at its zones and serves a queue of
// creatures that wait to take, the player before any NPC.
#include <string>

#include "Buildings/Inventories/IInventoryModule.h"

class ICreatureItemReceiver;

class IBuildingInventoryModule : public virtual IInventoryModule {
public:
    // Takes one unit of the key out of the book.
    virtual void RemoveItem(const std::string& inputItemKey) = 0;
    // Queues (or unqueues) a creature; false when it was already queued.
    virtual bool RegisterItemReceiver(ICreatureItemReceiver* itemReceiver, bool registered) = 0;
    virtual int GetItemCount(const std::string& inputItemKey) const = 0;
};

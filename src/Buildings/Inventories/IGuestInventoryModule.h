#pragma once
// A guest's bag as the guest sees it.
#include <optional>
#include <string>
#include <utility>

#include "Buildings/Inventories/ICreatureInventoryModule.h"
#include "Engine/Core/Event.h"

class IGuestInventoryModule : public virtual ICreatureInventoryModule {
public:
    // The first stocked key and its count; none when the bag is empty.
    virtual std::optional<std::pair<std::string, int>> GetItem() const = 0;
    // Empties the bag and gives the carried item back; the guest calls it on its way to the pool.
    virtual void Reset() = 0;
    // Raised when the bag is full after an arrival.
    virtual Engine::Event<>& OnTargetQuantityReceived() = 0;
};

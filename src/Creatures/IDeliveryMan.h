#pragma once
// A delivery man as the dispatcher sees it: its order state, its current order, whether its
// bag is full or holds anything at all, and how his loading goes.
#include <optional>

#include "Creatures/CommandState.h"
#include "Creatures/DeliveryDestination.h"
#include "Creatures/ICreature.h"

class IDeliveryMan : public virtual ICreature {
public:
    virtual ::CommandState CommandState() const = 0;
    virtual void SetCommandState(::CommandState state) = 0;
    // A new order; the same order again changes nothing (the dispatcher hands it every frame).
    virtual void SetDestinations(const DeliveryDestination& destination) = 0;
    // The current order; none before the first.
    virtual const std::optional<DeliveryDestination>& GetDestination() const = 0;
    virtual bool IsInventoryFull() const = 0;
    virtual bool HaveAnyItem() const = 0;
    // Goods are on their way to his bag.
    virtual bool IsReceivingItem() const { return false; }
    // He holds goods and nothing more has come to him for his loading wait.
    virtual bool HasLoadingWaitPassed() const { return false; }
};

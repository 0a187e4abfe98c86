#pragma once
// The player as its collaborators see it: its bag (as an item receiver: the hunting-zone
// controller hands it the drops in reach) and how fast it serves at the desk.
#include "Creatures/ICreature.h"

class IItemReceiver;

class IPlayer : public virtual ICreature {
public:
    virtual IItemReceiver* PlayerInventoryModule() const = 0;
    virtual float PaymentDelay() const = 0;
};

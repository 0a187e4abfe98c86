#pragma once
// The player as its collaborators see it. The inventory (as an item receiver) joins this
// contract with the creature inventories.
#include "Creatures/ICreature.h"

class IPlayer : public virtual ICreature {
public:
    virtual float PaymentDelay() const = 0;
};

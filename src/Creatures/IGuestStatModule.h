#pragma once
// Everything a guest's modules read of its stats, one role each, and the one thing the guest
// sets: how many products it came for, which is its bag's capacity.
#include "Creatures/ICreatureTypeProperty.h"
#include "Creatures/IInteractionProperty.h"
#include "Creatures/IInventoryProperty.h"
#include "Creatures/IMovementProperty.h"
#include "Creatures/INPCProperty.h"

class IGuestStatModule : public IMovementProperty,
                         public ICreatureTypeProperty,
                         public IInteractionProperty,
                         public IInventoryProperty,
                         public INPCProperty {
public:
    virtual void SetMaxInventorySize(int targetPurchaseQuantity) = 0;
};

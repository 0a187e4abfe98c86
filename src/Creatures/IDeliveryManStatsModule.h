#pragma once
// Everything a delivery man's modules read of its stats, one role each.
#include "Creatures/ICreatureTypeProperty.h"
#include "Creatures/IInteractionProperty.h"
#include "Creatures/IInventoryProperty.h"
#include "Creatures/IMovementProperty.h"
#include "Creatures/INPCProperty.h"

class IDeliveryManStatsModule : public IMovementProperty,
                                public ICreatureTypeProperty,
                                public IInteractionProperty,
                                public IInventoryProperty,
                                public INPCProperty {};

#pragma once
#include "Buildings/Inventories/ICreatureInventoryModule.h"

// A delivery man's load: taken at kitchens, given at stands, carried in sight.
class IDeliveryManInventoryModule : public virtual ICreatureInventoryModule {};

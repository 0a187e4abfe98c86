#pragma once
// A creature's inventory: a holder of goods that also gives to and takes at trade zones.
#include "Buildings/Inventories/ICreatureItemReceiver.h"
#include "Buildings/Inventories/IInventoryModule.h"

class ICreatureInventoryModule : public virtual IInventoryModule, public virtual ICreatureItemReceiver {};

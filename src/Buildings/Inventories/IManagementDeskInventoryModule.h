#pragma once
#include "Buildings/Inventories/IBuildingInventoryModule.h"

// The desk's money pile: payments are booked on it at once, and it hands its coins to the
// player in chunks.
class IManagementDeskInventoryModule : public virtual IBuildingInventoryModule {};

#pragma once
#include "Engine/Core/Enum.h"

// The names are the first half of building keys.
CANNERY_ENUM(EBuildingType, KitchenA = 0, KitchenB = 1, KitchenC = 2, StandA = 3, StandB = 4, StandC = 5,
             ManagementDesk = 6, DeliveryLodging = 7, WareHouse = 8)

#pragma once
// First half of a building key (KitchenA_A), or the whole key for the desk (ManagementDesk).
#include "Engine/Core/Enum.h"

CANNERY_ENUM(EBuildingType, KitchenA = 0, KitchenB = 1, KitchenC = 2, StandA = 3, StandB = 4, StandC = 5,
             ManagementDesk = 6, DeliveryLodging = 7, WareHouse = 8)

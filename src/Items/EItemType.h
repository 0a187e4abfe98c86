#pragma once
// First half of an item key (Material_A, ProductA_A). The names are stored in saves.
#include "Engine/Core/Enum.h"

CANNERY_ENUM(EItemType, Material = 0, ProductA = 1, ProductB = 2, ProductC = 3)

#pragma once
#include "Engine/Core/Enum.h"

// The names are the first half of item keys.
CANNERY_ENUM(EItemType, Material = 0, ProductA = 1, ProductB = 2, ProductC = 3)

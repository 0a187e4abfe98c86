#pragma once
#include "Engine/Core/Enum.h"

// Material letters; the names are the second half of item and building keys.
CANNERY_ENUM(EMaterialType, A = 0, B = 1, C = 2, D = 3)

#pragma once
// The material letter: second half of item and building keys. The names are stored in saves.
#include "Engine/Core/Enum.h"

CANNERY_ENUM(EMaterialType, A = 0, B = 1, C = 2, D = 3)

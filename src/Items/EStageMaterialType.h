#pragma once
#include "Engine/Core/Enum.h"

// The fruit a material letter shows as on a stage.
CANNERY_ENUM(EStageMaterialType, Apple = 0, Orange = 1, Kiwifruit = 2)

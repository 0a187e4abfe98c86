#pragma once
// What a material letter looks like on a stage; names the item sprites (ProductA_Apple).
#include "Engine/Core/Enum.h"

CANNERY_ENUM(EStageMaterialType, Apple = 0, Orange = 1, Kiwifruit = 2)

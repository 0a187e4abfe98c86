#pragma once
// What a material letter looks like on a stage; names the item sprites (ProductA_Apple). The
// first stage's three fruits, then the bay's.
#include "Engine/Core/Enum.h"

CANNERY_ENUM(EStageMaterialType, Apple = 0, Orange = 1, Kiwifruit = 2, Banana = 3, Mango = 4, Pineapple = 5)

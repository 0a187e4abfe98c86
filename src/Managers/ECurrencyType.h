#pragma once
// Currencies; a bare member name is also the key of money items ("Money").
#include "Engine/Core/Enum.h"

CANNERY_ENUM(ECurrencyType, Money = 0, Diamond = 1, RedGem = 2, Gold = 3, Star = 4)

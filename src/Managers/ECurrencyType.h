#pragma once
#include "Engine/Core/Enum.h"

// Member names double as money item keys ("Money").
CANNERY_ENUM(ECurrencyType, Money = 0, Diamond = 1, RedGem = 2, Gold = 3, Star = 4)

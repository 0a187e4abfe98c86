#pragma once
// Kinds of non-player character; guests and delivery men report theirs through their stats.
#include "Engine/Core/Enum.h"

CANNERY_ENUM(ENPCType, Guest = 0, DeliveryMan = 1, Hunter = 2, Cashier = 3)

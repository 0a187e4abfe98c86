#pragma once
#include "Engine/Core/Enum.h"

// What an unlock pad opens.
CANNERY_ENUM(EUnlockZoneType, Building = 0, Hunting = 1)

#pragma once
#include "Engine/Core/Enum.h"

// Building animator triggers, by member name.
CANNERY_ENUM(EBuildingAnimatorParameter, Upgrade_Coin = 0, Upgrade_Cookie = 1, SpeedUp = 2, Birth = 3)

#pragma once
// A delivery man's order as the dispatcher sees it: parked at the waiting point, free, on its
// way to (or loading at) a kitchen, carrying a full bag to (or unloading at) a stand.
#include "Engine/Core/Enum.h"

CANNERY_ENUM(CommandState, Standby = 0, NoOrder = 1, MoveTo = 2, Deliver = 3)

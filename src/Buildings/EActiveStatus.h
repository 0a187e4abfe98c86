#pragma once
#include "Engine/Core/Enum.h"

// Unlock status of a building or hunting zone; the names are stored in the save.
CANNERY_ENUM(EActiveStatus, Active = 0, Standby = 1, Lock = 2)

#pragma once
#include <string>

#include "Engine/Core/Enum.h"

// Names under which values are stored; only SaveRecord is used.
CANNERY_ENUM(ESaveKey, InitialSet = 0, SaveRecord = 1, CurrentStage = 2, BuildingActiveStatuses = 3, Gold = 4,
             RedGem = 5, Diamond = 6)

// The stored key text is the member's name alone.
inline std::string SaveKeyText(ESaveKey key) { return Engine::EnumToString(key); }

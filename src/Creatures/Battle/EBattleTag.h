#pragma once
#include "Engine/Core/Enum.h"

// Kinds of target a strike may be told about; the weapon strikes by its layer mask instead.
CANNERY_ENUM(EBattleTag, Monster = 0)

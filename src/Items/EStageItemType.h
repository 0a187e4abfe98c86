#pragma once
// What kind of token a product is shown as on a stage.
#include "Engine/Core/Enum.h"

CANNERY_ENUM(EStageItemType, Can = 0)

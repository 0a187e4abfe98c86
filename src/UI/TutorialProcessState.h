#pragma once
// The game events that complete tutorial steps; members without a reporter never happen.
#include "Engine/Core/Enum.h"

CANNERY_ENUM(TutorialProcessState, None = 0, UnlockProduceA = 1, UnlockProduceB = 2, UnlockStandB = 3,
             UnlockHuntingA = 4, UnlockHuntingB = 5, UnlockFirstKillApple = 6, UnlockFirstProduct = 7,
             UnlockFirstPlacePorduce = 8, UnlockFirstCounter = 9, UnlickFirst = 10)

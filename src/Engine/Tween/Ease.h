#pragma once
// Easing curves by name (content may pick one by member name). Evaluate maps progress 0..1 to
// eased progress: 0 -> 0 and 1 -> 1 for all; the back curves overshoot in between.
#include "Engine/Core/Enum.h"

namespace Engine {

CANNERY_ENUM(Ease, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
             InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce)

float EvaluateEase(Ease ease, float t);

}  // namespace Engine

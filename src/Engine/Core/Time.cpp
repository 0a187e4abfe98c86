#include "Engine/Core/Time.h"

#include <algorithm>

namespace Engine {

void Time::Reset() { s = ClockState{}; }

void Time::BeginFrame(float unscaledDelta) {
    unscaledDelta = std::max(unscaledDelta, 0.f);
    s.unscaledDeltaTime = unscaledDelta;
    s.unscaledTime += unscaledDelta;
    s.deltaTime = std::min(unscaledDelta * s.timeScale, s.maximumDeltaTime);
    s.time += s.deltaTime;
    ++s.frameCount;
}

}  // namespace Engine

/*
 * Advances a world's clock and answers the static time queries from the current world's clock.
 * BeginFrame sets the deltas and adds them to the totals, and the Time getters then read the
 * stored values, so they stay the same until the next BeginFrame or setter call.
 */
#include "Engine/Core/Time.h"

#include <algorithm>

#include "Engine/Core/World.h"

namespace Engine {

void ClockState::BeginFrame(float unscaledDelta) {
    unscaledDelta = std::max(unscaledDelta, 0.f);
    unscaledDeltaTime = unscaledDelta;
    unscaledTime += unscaledDelta;
    // The cap applies after scaling: at scale 2 with a 0.25 cap, a 0.2 s frame gives 0.25, not
    // 0.4.
    deltaTime = std::min(unscaledDelta * timeScale, maximumDeltaTime);
    time += deltaTime;
    ++frameCount;
}

namespace {
ClockState& Clock() { return World::Current().Clock(); }
}  // namespace

double Time::Now() { return Clock().time; }
float Time::DeltaTime() {
    const ClockState& c = Clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::FixedDeltaTime() { return Clock().fixedDeltaTime; }
double Time::UnscaledTime() { return Clock().unscaledTime; }
float Time::UnscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::TimeScale() { return Clock().timeScale; }
void Time::SetTimeScale(float scale) { Clock().timeScale = scale < 0.f ? 0.f : scale; }
unsigned long long Time::FrameCount() { return Clock().frameCount; }
bool Time::InFixedTimeStep() { return Clock().inFixedStep; }
float Time::MaximumDeltaTime() { return Clock().maximumDeltaTime; }
void Time::SetFixedDeltaTime(float v) { Clock().fixedDeltaTime = v; }
void Time::SetMaximumDeltaTime(float v) { Clock().maximumDeltaTime = v; }

}  // namespace Engine

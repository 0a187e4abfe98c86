/*
 * Steps the world's tweens, pairing the frame's dt with the unscaled delta.
 */
#include "Engine/Tween/TweenSystem.h"

#include "Engine/Core/Time.h"

namespace Engine {

void TweenSystem::OnAdvance(float dt) { _runner.Advance(dt, Time::UnscaledDeltaTime()); }

}  // namespace Engine

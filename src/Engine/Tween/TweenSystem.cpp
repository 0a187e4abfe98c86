#include "Engine/Tween/TweenSystem.h"

#include "Engine/Core/Time.h"
#include "Engine/Tween/TweenRunner.h"

namespace Engine {

void TweenSystem::OnAdvance(float dt) { TweenRunner::Default().Advance(dt, Time::UnscaledDeltaTime()); }

}  // namespace Engine

#include "Engine/Animation/AnimationSystem.h"

#include "Engine/Animation/Animator.h"

namespace Engine {

void AnimationSystem::OnAdvance(float dt) { Animator::AdvanceAll(dt); }

}  // namespace Engine

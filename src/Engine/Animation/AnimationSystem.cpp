#include "Engine/Animation/AnimationSystem.h"

#include <algorithm>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"

namespace Engine {

void AnimationSystem::Add(Animator* animator) {
    if (std::find(_animators.begin(), _animators.end(), animator) == _animators.end()) _animators.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) { std::erase(_animators, animator); }

void AnimationSystem::OnAdvance(float dt) {
    std::vector<Ref<Animator>> snapshot(_animators.begin(), _animators.end());
    for (auto& a : snapshot)
        if (a && !a->IsDestroyRequested() && a->IsActiveAndEnabled()) a->Advance(dt);
}

}  // namespace Engine

#pragma once
// Steps the world's animators in the frame's advance phase (after LateUpdate, before drawing).
#include <cstddef>
#include <vector>

#include "Engine/Core/EngineSystem.h"

namespace Engine {

class Animator;

class AnimationSystem : public EngineSystem {
public:
    void OnAdvance(float dt) override;

    // Enabled animators join while they are enabled (Animator does this itself).
    void Add(Animator* animator);
    void Remove(Animator* animator);
    size_t AnimatorCount() const { return _animators.size(); }

private:
    std::vector<Animator*> _animators;
};

}  // namespace Engine

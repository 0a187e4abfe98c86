#pragma once
// Steps the world's live animators in the frame's advance phase (after LateUpdate, before drawing).
#include "Engine/Core/EngineSystem.h"

namespace Engine {

class AnimationSystem : public EngineSystem {
public:
    void OnAdvance(float dt) override;
};

}  // namespace Engine

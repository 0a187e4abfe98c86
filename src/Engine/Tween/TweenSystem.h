#pragma once
// Steps the default tween runner in the frame's advance phase.
#include "Engine/Core/EngineSystem.h"

namespace Engine {

class TweenSystem : public EngineSystem {
public:
    void OnAdvance(float dt) override;
};

}  // namespace Engine

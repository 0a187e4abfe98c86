#pragma once
// Holds the world's tweens and steps them in the frame's advance phase.
#include "Engine/Core/EngineSystem.h"
#include "Engine/Tween/TweenRunner.h"

namespace Engine {

class TweenSystem : public EngineSystem {
public:
    void OnAdvance(float dt) override;
    TweenRunner& Runner() { return _runner; }

private:
    TweenRunner _runner;
};

}  // namespace Engine

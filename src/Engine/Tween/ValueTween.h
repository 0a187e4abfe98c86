#pragma once
// A tween of one value from where the target stands at creation to a goal, over a duration,
// through an easing curve. The value itself is moved by `apply(eased progress)`.
#include <functional>

#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TweenCore.h"

namespace Engine {

class ValueTween : public TweenCore {
public:
    void Advance(float dt) override;
    // Puts the target at the end value; runs the completion callback when asked.
    void Complete(bool withCallback);

    std::function<void(float)> apply;
    std::function<void()> onComplete;
    float duration = 0.f;
    float delay = 0.f;
    float elapsed = 0.f;
    Ease ease = Ease::OutQuad;
};

}  // namespace Engine

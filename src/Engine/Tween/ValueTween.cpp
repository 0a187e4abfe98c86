/*
 * Counts down the delay, then applies eased progress until the duration is reached, and finishes
 * exactly on 1.
 */
#include "Engine/Tween/ValueTween.h"

namespace Engine {

void ValueTween::Advance(float dt) {
    if (delay > 0.f) {
        delay -= dt;
        if (delay > 0.f) return;
        // With 0.1 s of delay left and a 0.25 s step, 0.15 s goes to the tween.
        dt = -delay;  // the rest of the step counts towards the tween
        delay = 0.f;
    }
    elapsed += dt;
    if (duration <= 0.f || elapsed >= duration) {
        Complete(true);
        return;
    }
    if (apply) apply(EvaluateEase(ease, elapsed / duration));
}

void ValueTween::Complete(bool withCallback) {
    if (finished) return;
    // Set before the callback, so a Kill from inside it does nothing.
    finished = true;
    if (TargetGone()) return;
    if (apply) apply(1.f);
    if (withCallback && onComplete) onComplete();
}

}  // namespace Engine

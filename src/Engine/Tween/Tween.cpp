/*
 * Builds tweens and hands them to the current world's runner. Each factory reads the start value
 * at once and captures it in a closure that receives eased progress; the runner calls it on later
 * steps. Handle setters chained after the factory therefore take effect before the first step.
 * Setters on an empty handle do nothing.
 */
#include "Engine/Tween/Tween.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenRunner.h"

namespace Engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (_t) _t->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (_t) _t->onComplete = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (_t) _t->delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool unscaled) {
    if (_t) _t->unscaled = unscaled;
    return *this;
}
void TweenHandle::Pause() {
    if (_t) _t->playing = false;
}
void TweenHandle::Play() {
    if (_t) _t->playing = true;
}
// Completing applies the end value and runs the callback inside this call; otherwise the value
// stays put. Either way the runner drops the tween at its next sweep.
void TweenHandle::Kill(bool complete) {
    if (!_t || _t->finished) return;
    if (complete)
        _t->Complete(true);
    else
        _t->finished = true;
}

namespace {

// The closures hold raw target pointers, so the owner's token is what stops them from being called
// after the target is destroyed. Without an owner, whatever the closure captures must outlive the
// tween.
TweenHandle Start(std::function<void(float)> apply, const void* target, const Object* owner, float duration) {
    auto t = std::make_shared<ValueTween>();
    t->apply = std::move(apply);
    t->target = target;
    t->duration = duration;
    if (owner) {
        t->owner = owner->AliveToken();
        t->hasOwner = true;
    }
    TweenRunner::Default().Add(t);
    return TweenHandle(t);
}

}  // namespace

TweenHandle Tween::Scale(Transform* target, Vector3 to, float duration) {
    Vector3 from = target->LocalScale();
    // Unclamped because back curves pass k outside 0..1; clamping would flatten the overshoot.
    return Start([target, from, to](float k) { target->SetLocalScale(Vector3::LerpUnclamped(from, to, k)); }, target,
                 target->GameObject(), duration);
}

TweenHandle Tween::LocalMove(Transform* target, Vector3 to, float duration) {
    Vector3 from = target->LocalPosition();
    return Start([target, from, to](float k) { target->SetLocalPosition(Vector3::LerpUnclamped(from, to, k)); }, target,
                 target->GameObject(), duration);
}

TweenHandle Tween::Move(Transform* target, Vector3 to, float duration) {
    Vector3 from = target->Position();
    return Start([target, from, to](float k) { target->SetPosition(Vector3::LerpUnclamped(from, to, k)); }, target,
                 target->GameObject(), duration);
}

// The interface pointer is the key for Kill, which compares raw addresses. Pass that same pointer
// there, since a pointer to the whole object may hold a different address.
TweenHandle Tween::AnchorPos(IAnchoredPositionTarget* target, const Object* owner, Vector2 to, float duration) {
    Vector2 from = target->GetAnchoredPosition();
    return Start([target, from, to](float k) { target->SetAnchoredPosition(from + (to - from) * k); }, target, owner,
                 duration);
}

TweenHandle Tween::To(std::function<void(float)> set, float from, float to, float duration, const Object* owner) {
    // It has no target to be found by, so it is ended through its handle.
    return Start([set = std::move(set), from, to](float k) { set(Mathf::LerpUnclamped(from, to, k)); }, nullptr, owner,
                 duration);
}

ShakeHandle Tween::Shake(Transform* target, const ShakeSettings& settings) {
    // Added while still paused; the runner keeps it without stepping it until Play.
    auto t = std::make_shared<ShakeTween>(target, settings);
    TweenRunner::Default().Add(t);
    return ShakeHandle(t);
}

int Tween::Kill(const void* target) { return TweenRunner::Default().KillTweensOf(target); }

}  // namespace Engine

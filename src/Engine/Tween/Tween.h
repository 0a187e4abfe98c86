#pragma once
// Starting tweens, in the usual engines' style:
//
//   Tween::Scale(transform, 1.f, 1.f).SetEase(Ease::OutBounce).OnComplete([] { ... });
//   Tween::AnchorPos(rectTransform, onScreen, 0.5f).SetEase(Ease::OutBack);
//   auto shake = Tween::Shake(transform, settings);  // paused; shake.Play() / Pause() / Kill()
//
// A tween starts from the target's value at creation and plays at once on the scaled clock.
// When the target's object is destroyed the tween stops silently, without its callback.
#include <concepts>
#include <functional>
#include <memory>

#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/IAnchoredPositionTarget.h"
#include "Engine/Tween/ShakeTween.h"
#include "Engine/Tween/ValueTween.h"

namespace Engine {

class Transform;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<ValueTween> t) : _t(std::move(t)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& SetDelay(float seconds);
    // True: follows real time, so it keeps running while the game clock is stopped.
    TweenHandle& SetUpdate(bool unscaled);
    void Pause();
    void Play();
    // Stops where it stands; with `complete` jumps to the end and runs the callback.
    void Kill(bool complete = false);
    bool IsActive() const { return _t && !_t->finished; }
    bool IsPlaying() const { return IsActive() && _t->playing; }

private:
    std::shared_ptr<ValueTween> _t;
};

class ShakeHandle {
public:
    ShakeHandle() = default;
    explicit ShakeHandle(std::shared_ptr<ShakeTween> t) : _t(std::move(t)) {}
    void Play() {
        if (_t) _t->Play();
    }
    void Pause() {
        if (_t) _t->Pause();
    }
    void Stop() {
        if (_t) _t->Stop();
    }  // paused and back at the origin
    void Kill() {
        if (_t) _t->Kill();
    }  // ended and back at the origin
    bool IsActive() const { return _t && !_t->finished; }
    bool IsPlaying() const { return IsActive() && _t->playing; }

private:
    std::shared_ptr<ShakeTween> _t;
};

class Tween {
public:
    static TweenHandle Scale(Transform* target, Vector3 to, float duration);
    static TweenHandle Scale(Transform* target, float to, float duration) {
        return Scale(target, Vector3{to, to, to}, duration);
    }
    static TweenHandle LocalMove(Transform* target, Vector3 to, float duration);
    static TweenHandle Move(Transform* target, Vector3 to, float duration);
    // `owner` is the object whose destruction ends the tween (the canvas component itself).
    static TweenHandle AnchorPos(IAnchoredPositionTarget* target, const Object* owner, Vector2 to, float duration);
    template <class T>
    requires(std::derived_from<T, Object>&& std::derived_from<T, IAnchoredPositionTarget>) static TweenHandle
        AnchorPos(T* target, Vector2 to, float duration) {
        return AnchorPos(static_cast<IAnchoredPositionTarget*>(target), static_cast<const Object*>(target), to,
                         duration);
    }
    // Any float: `set(value)` each step from `from` to `to`; `owner` may be null (never ends early).
    static TweenHandle To(std::function<void(float)> set, float from, float to, float duration, const Object* owner);
    static ShakeHandle Shake(Transform* target, const ShakeSettings& settings);

    // Ends every tween of a target (a Transform, or the anchored-position target).
    static int Kill(const void* target);
};

}  // namespace Engine

#pragma once
// What the tween runner steps: one running tween or shake. Handles (TweenHandle, ShakeHandle)
// share ownership with the runner, so a handle outliving its tween is harmless.
#include <memory>

namespace Engine {

class TweenCore {
public:
    virtual ~TweenCore() = default;
    // One step of `dt` seconds on the tween's own clock; sets `finished` when done.
    virtual void Advance(float dt) = 0;
    // The target went away: stop without touching it and without callbacks.
    bool TargetGone() const { return hasOwner && owner.expired(); }

    std::weak_ptr<void> owner;  // the liveness token of the object that owns the target
    bool hasOwner = false;
    const void* target = nullptr;  // for killing by target
    bool unscaled = false;
    bool playing = true;
    bool finished = false;
};

}  // namespace Engine

#pragma once
// Holds and steps every running tween. Each world's TweenSystem holds one and steps it in the
// frame's advance phase; scaled tweens follow the game clock, unscaled ones real time.
#include <memory>
#include <vector>

#include "Engine/Tween/TweenCore.h"

namespace Engine {

class TweenRunner {
public:
    // The current world's runner, which Tween::Scale and friends add to.
    static TweenRunner& Default();

    void Add(std::shared_ptr<TweenCore> tween);
    void Advance(float scaledDelta, float unscaledDelta);
    // Ends every tween of a target; returns how many. Shakes return to their origin.
    int KillTweensOf(const void* target);
    void KillAll();
    size_t ActiveCount() const;

private:
    std::vector<std::shared_ptr<TweenCore>> _tweens;
};

}  // namespace Engine

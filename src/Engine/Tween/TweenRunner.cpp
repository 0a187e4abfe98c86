#include "Engine/Tween/TweenRunner.h"

#include <algorithm>

#include "Engine/Core/World.h"
#include "Engine/Tween/ShakeTween.h"
#include "Engine/Tween/TweenSystem.h"

namespace Engine {

TweenRunner& TweenRunner::Default() { return World::Current().Tweens().Runner(); }

void TweenRunner::Add(std::shared_ptr<TweenCore> tween) { _tweens.push_back(std::move(tween)); }

void TweenRunner::Advance(float scaledDelta, float unscaledDelta) {
    // Callbacks may start tweens (they wait for the next step) or kill them (they are swept
    // afterwards); each one stepped is held meanwhile, so a step copies nothing.
    const size_t n = _tweens.size();
    for (size_t i = 0; i < n && i < _tweens.size(); ++i) {
        std::shared_ptr<TweenCore> t = _tweens[i];
        if (t->finished) continue;
        if (t->TargetGone()) {
            t->finished = true;
            continue;
        }
        if (t->playing) t->Advance(t->unscaled ? unscaledDelta : scaledDelta);
    }
    std::erase_if(_tweens, [](const auto& t) { return t->finished; });
}

int TweenRunner::KillTweensOf(const void* target) {
    int killed = 0;
    for (auto& t : _tweens) {
        if (t->finished || t->target != target) continue;
        if (auto* shake = dynamic_cast<ShakeTween*>(t.get())) shake->Kill();
        t->finished = true;
        ++killed;
    }
    return killed;
}

void TweenRunner::KillAll() { _tweens.clear(); }

size_t TweenRunner::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return !t->finished; }));
}

}  // namespace Engine

#pragma once
// Plays a hunting zone's gate barrier on its animator. SetBool sets the barrier's bool and
// keeps what should happen once the barrier's animation is over; the animation's last event,
// "IsAnimationEnded", runs it (once).
#include <functional>
#include <string>

#include "Engine/Animation/AnimationTargets.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine {
class Animator;
}

class HuntingAreaObstacleAnimator : public Engine::Component, public Engine::IAnimationEventReceiver {
public:
    // The name of the animation event that ends the barrier's animation.
    static constexpr const char* AnimationEndedEvent = "IsAnimationEnded";

    void SetBool(int isActive, bool value, std::function<void()> onComplete);
    // The end of the barrier's animation: runs the kept callback, if there is one.
    void IsAnimationEnded();
    void OnAnimationEvent(const std::string& name) override;

    // Whether its animator can play now; one that cannot would never reach the end.
    bool CanAnimate() const;
    // The template's animator, else the one on this object (whose events this one hears).
    Engine::Animator* Animator() const;

    void Reflect(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Animator> _animator;
    std::function<void()> _onComplete;
};

/*
 * Links one pending callback to the barrier's animation: SetBool stores it and the end event takes
 * it out and runs it.
 */
#include "Stages/HuntingAreaObstacleAnimator.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"

void HuntingAreaObstacleAnimator::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "_animator", _animator); }

Engine::Animator* HuntingAreaObstacleAnimator::Animator() const {
    if (Engine::Animator* animator = _animator.Get()) return animator;
    return GetComponent<Engine::Animator>();
}

void HuntingAreaObstacleAnimator::SetBool(int isActive, bool value, std::function<void()> onComplete) {
    if (Engine::Animator* animator = Animator()) animator->SetBool(isActive, value);
    // Replaces a callback that is still waiting, which then never runs. It is kept even when there
    // is no animator to play, so CanAnimate is worth asking first.
    _onComplete = std::move(onComplete);
}

void HuntingAreaObstacleAnimator::IsAnimationEnded() {
    // Taken out first: the callback may hide this barrier or set a new one.
    std::function<void()> onComplete = std::move(_onComplete);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly.
    _onComplete = nullptr;
    if (onComplete) onComplete();
}

void HuntingAreaObstacleAnimator::OnAnimationEvent(const std::string& name) {
    if (name == AnimationEndedEvent) IsAnimationEnded();
}

bool HuntingAreaObstacleAnimator::CanAnimate() const {
    const Engine::Animator* animator = Animator();
    return animator && animator->Controller() && animator->IsActiveAndEnabled();
}

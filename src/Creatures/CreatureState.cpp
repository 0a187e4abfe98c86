/*
 * Looks the animator up through the creature at each call rather than keeping it, so one replaced
 * after the state was built is picked up.
 */
#include "Creatures/CreatureState.h"

#include "Creatures/Creature.h"
#include "Engine/Animation/Animator.h"

Engine::Animator* CreatureState::Animator() const { return _creature ? _creature->Animator() : nullptr; }

void CreatureState::StartAnimationByIndex(int animationHash) {
    if (Engine::Animator* animator = Animator()) animator->SetBool(animationHash, true);
}

void CreatureState::StopAnimationByIndex(int animationHash) {
    if (Engine::Animator* animator = Animator()) animator->SetBool(animationHash, false);
}

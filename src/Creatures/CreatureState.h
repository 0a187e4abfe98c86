#pragma once
// A creature's animation state: it only switches a boolean parameter of the creature's
// animator, and does nothing when the creature has none.
#include "Modules/DesignPatterns/FSMs/Abstract/BaseState.h"
#include "Modules/DesignPatterns/FSMs/Abstract/BaseStateMachine.h"

class Creature;

class CreatureState : public Modules::DesignPatterns::FSMs::Abstract::BaseState {
public:
    CreatureState(Creature* creature, Modules::DesignPatterns::FSMs::Abstract::BaseStateMachine* baseStateMachine)
        : _creature(creature), _baseStateMachine(baseStateMachine) {}

    void Enter() override {}
    void Tick() override {}
    void FixedTick() override {}
    void LateTick() override {}
    void Exit() override {}

protected:
    Engine::Animator* Animator() const override;
    void StartAnimationByIndex(int animationHash);
    void StopAnimationByIndex(int animationHash);

    // A state lives inside its machine, which its creature owns: both outlive it.
    Creature* const _creature;
    Modules::DesignPatterns::FSMs::Abstract::BaseStateMachine* const _baseStateMachine;
};

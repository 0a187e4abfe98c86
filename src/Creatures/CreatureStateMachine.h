#pragma once
// Keeps a creature's animator in step with whether it moves. The two states live as long as
// the machine, so a change only swaps a pointer. A new machine is already idle.
#include "Creatures/CreatureIdleState.h"
#include "Creatures/CreatureRunState.h"
#include "Modules/DesignPatterns/FSMs/Abstract/BaseStateMachine.h"

class Creature;

class CreatureStateMachine : public Modules::DesignPatterns::FSMs::Abstract::BaseStateMachine {
public:
    explicit CreatureStateMachine(::Creature* creature);
    CreatureStateMachine(const CreatureStateMachine&) = delete;
    CreatureStateMachine& operator=(const CreatureStateMachine&) = delete;

    ::Creature* Creature() const { return _creature; }
    ::CreatureIdleState* CreatureIdleState() { return &_creatureIdleState; }
    ::CreatureRunState* CreatureRunState() { return &_creatureRunState; }

private:
    // The creature owns this machine (and so its states), so it outlives them.
    ::Creature* const _creature;
    ::CreatureIdleState _creatureIdleState;
    ::CreatureRunState _creatureRunState;
};

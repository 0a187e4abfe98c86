/*
 * Builds both states for one creature, then enters idle once they are constructed.
 */
#include "Creatures/CreatureStateMachine.h"

CreatureStateMachine::CreatureStateMachine(::Creature* creature)
    : _creature(creature), _creatureIdleState(creature, this), _creatureRunState(creature, this) {
    ChangeState(&_creatureIdleState);
}

/*
 * Holds the idle parameter of the creature's animator true from Enter until Exit, so the two calls
 * belong in pairs.
 */
#pragma once
#include "Creatures/AnimationParameterData.h"
#include "Creatures/CreatureState.h"

class CreatureIdleState : public CreatureState {
public:
    using CreatureState::CreatureState;
    void Enter() override { StartAnimationByIndex(AnimationParameterData::IdleParameterHash); }
    void Exit() override { StopAnimationByIndex(AnimationParameterData::IdleParameterHash); }
};

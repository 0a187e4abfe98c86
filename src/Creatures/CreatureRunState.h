/*
 * Raises the run parameter of the creature's animator on Enter and lowers it again on Exit.
 */
#pragma once
#include "Creatures/AnimationParameterData.h"
#include "Creatures/CreatureState.h"

class CreatureRunState : public CreatureState {
public:
    using CreatureState::CreatureState;
    void Enter() override { StartAnimationByIndex(AnimationParameterData::RunParameterHash); }
    void Exit() override { StopAnimationByIndex(AnimationParameterData::RunParameterHash); }
};

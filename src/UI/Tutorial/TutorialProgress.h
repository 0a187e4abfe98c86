#pragma once
// What a saved game says about the tutorial's events: a kitchen already open means the
// kitchen was unlocked, coins on the desk mean the desk has served, and so on. The steps
// happen in order, so an event that has happened vouches for every step before its own; a
// tutorial taken up again starts at the step after the last one the saved state vouches for.
#include <vector>

#include "UI/Tutorial/TutorialOnceTime.h"

class SaveRecord;

namespace TutorialProgress {

// Whether the saved state shows that `state` has happened (never for the events no game part
// reports).
bool HasHappened(TutorialProcessState state, const SaveRecord& record);

// The step to take the tutorial up at: 0 for a fresh save, the number of steps when every
// step's event is vouched for.
int RestartStep(const std::vector<TutorialOnceTime>& steps, const SaveRecord& record);

}  // namespace TutorialProgress

#pragma once
// What a saved game says about the tutorial's events: the kitchen a step names is open, a
// monster was killed, the first can is carried or stands on a stand, the desk has served. A
// tutorial taken up again starts at the first step whose event the saved state does not show,
// so a step that never happened is never skipped; while it plays, a step whose event came
// early (the meadow bought before the kitchen) is passed over once its turn comes.
#include <vector>

#include "UI/Tutorial/TutorialOnceTime.h"

class SaveRecord;

namespace TutorialProgress {

// Whether the saved state shows that the step's event has happened, to its target when it
// names one (never for the events no game part reports). An event shows by what it leaves in
// the record, or by what could only follow it: cans on a stand were picked up at a kitchen
// first, and a sale at the desk took cans from a stand.
bool HasHappened(const TutorialOnceTime& step, const SaveRecord& record);

// The step to take the tutorial up at: the first whose event has not happened; the number of
// steps when all have.
int RestartStep(const std::vector<TutorialOnceTime>& steps, const SaveRecord& record);

}  // namespace TutorialProgress

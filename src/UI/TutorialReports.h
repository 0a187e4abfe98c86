#pragma once
// Where game code reports tutorial events (a building unlocked, the first can picked up ...).
// Reports go to whoever listens in the current world; the tutorial subscribes once it is in
// the stage, and until then a report goes nowhere.
#include "Engine/Core/Event.h"
#include "UI/TutorialProcessState.h"

class TutorialReports {
public:
    static void ComplateThing(TutorialProcessState tutorialProcessState);
    // The current world's listeners; null while no world runs.
    static Engine::Event<TutorialProcessState>* Reported();
};

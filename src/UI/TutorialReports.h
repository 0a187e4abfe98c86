#pragma once
// Where game code reports tutorial events (a building unlocked, the first can picked up ...),
// with the key of what the event happened to where there is one (the building or hunting-zone
// key of a zone that opened, the item key of goods received). Reports go to whoever listens in
// the current world; the tutorial subscribes once it is in the stage, and until then a report
// goes nowhere.
#include <string>

#include "Engine/Core/Event.h"
#include "UI/TutorialProcessState.h"

class TutorialReports {
public:
    static void ComplateThing(TutorialProcessState tutorialProcessState, const std::string& targetKey = {});
    // The current world's listeners to the event alone; null while no world runs.
    static Engine::Event<TutorialProcessState>* Reported();
    // The same reports with their key (empty when the event names none).
    static Engine::Event<TutorialProcessState, const std::string&>* ReportedWithTarget();
};

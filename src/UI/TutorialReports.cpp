/*
 * Hands reported events to two listener lists kept in the current world's state, one for the event
 * alone and one that adds its key. The lists are looked up on every call, so a report reaches only
 * listeners of the world that is current at that moment.
 */
#include "UI/TutorialReports.h"

#include "Engine/Core/World.h"

namespace {
struct TutorialListeners {
    Engine::Event<TutorialProcessState> reported;
    Engine::Event<TutorialProcessState, const std::string&> reportedWithTarget;
};
TutorialListeners* Listeners() {
    Engine::World* world = Engine::World::CurrentOrNull();
    return world ? &world->State<TutorialListeners>() : nullptr;
}
}  // namespace

Engine::Event<TutorialProcessState>* TutorialReports::Reported() {
    TutorialListeners* listeners = Listeners();
    return listeners ? &listeners->reported : nullptr;
}

Engine::Event<TutorialProcessState, const std::string&>* TutorialReports::ReportedWithTarget() {
    TutorialListeners* listeners = Listeners();
    return listeners ? &listeners->reportedWithTarget : nullptr;
}

void TutorialReports::ComplateThing(TutorialProcessState tutorialProcessState, const std::string& targetKey) {
    TutorialListeners* listeners = Listeners();
    if (!listeners) return;
    // Both lists get every report, the keyless one first, so a listener subscribed to both hears
    // it twice.
    listeners->reported.Invoke(tutorialProcessState);
    listeners->reportedWithTarget.Invoke(tutorialProcessState, targetKey);
}

/*
 * Keeps the tutorial event in the current world's state instead of a global, and passes reports on
 * to it; with no world a report is dropped.
 */
#include "UI/TutorialReports.h"

#include "Engine/Core/World.h"

namespace {
struct TutorialListeners {
    Engine::Event<TutorialProcessState> reported;
};
}  // namespace

Engine::Event<TutorialProcessState>* TutorialReports::Reported() {
    Engine::World* world = Engine::World::CurrentOrNull();
    return world ? &world->State<TutorialListeners>().reported : nullptr;
}

void TutorialReports::ComplateThing(TutorialProcessState tutorialProcessState) {
    if (Engine::Event<TutorialProcessState>* listeners = Reported()) listeners->Invoke(tutorialProcessState);
}

/*
 * Forwards each call to the lifecycle state of the current world, so the same static call reaches
 * other events once another world is current.
 */
#include "Engine/Core/Application.h"

#include "Engine/Core/World.h"

namespace Engine {

namespace {
ApplicationState& State() { return World::Current().Lifecycle(); }
}  // namespace

Event<bool>& Application::PauseChanged() { return State().pauseChanged; }
Event<>& Application::Quitting() { return State().quitting; }
bool Application::IsPaused() { return State().paused; }

void Application::RaisePause(bool paused) {
    ApplicationState& s = State();
    if (paused == s.paused) return;
    // Stored before the handlers run, so they read the new value from IsPaused.
    s.paused = paused;
    s.pauseChanged.Invoke(paused);
}

void Application::RaiseQuit() {
    ApplicationState& s = State();
    if (s.quitRaised) return;
    s.quitRaised = true;
    s.quitting.Invoke();
}

}  // namespace Engine

#pragma once
// App lifecycle as the game sees it: going to the background and back, and quitting.
// The platform layer (window, signals, the end of a timed run) raises these on the current
// world; each world has its own events (see World).
#include "Engine/Core/Event.h"

namespace Engine {

struct ApplicationState {
    Event<bool> pauseChanged;
    Event<> quitting;
    bool paused = false;
    bool quitRaised = false;
};

class Application {
public:
    // true when the app goes to the background (minimised, the focus lost, will-enter-background),
    // false when it comes back. Raised only on a change.
    static Event<bool>& PauseChanged();
    // Raised once when the app quits (window closed, SIGINT/SIGTERM/SIGHUP, end of a timed run).
    static Event<>& Quitting();

    static bool IsPaused();
    static void RaisePause(bool paused);
    static void RaiseQuit();
};

}  // namespace Engine

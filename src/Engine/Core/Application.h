#pragma once
// App lifecycle as the game sees it: going to the background and back, and quitting.
// The platform layer (window, signals, the end of a timed run) raises these.
#include "Engine/Core/Event.h"

namespace Engine {

class Application {
public:
    // true when the app goes to the background (minimised, hidden, will-enter-background),
    // false when it comes back. Raised only on a change.
    static Event<bool>& PauseChanged() { return s_pause; }
    // Raised once when the app quits (window closed, SIGINT/SIGTERM, end of a timed run).
    static Event<>& Quitting() { return s_quit; }

    static bool IsPaused() { return s_paused; }
    static void RaisePause(bool paused) {
        if (paused == s_paused) return;
        s_paused = paused;
        s_pause.Invoke(paused);
    }
    static void RaiseQuit() {
        if (s_quitRaised) return;
        s_quitRaised = true;
        s_quit.Invoke();
    }
    // For tests and for a fresh run inside one process.
    static void ResetForTests() {
        s_paused = false;
        s_quitRaised = false;
    }

private:
    static inline Event<bool> s_pause;
    static inline Event<> s_quit;
    static inline bool s_paused = false;
    static inline bool s_quitRaised = false;
};

}  // namespace Engine

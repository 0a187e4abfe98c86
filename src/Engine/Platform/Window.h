#pragma once
// The desktop window as a frame-loop system: OnInput pumps the platform events (pointer,
// touch, keys, game controllers, window and app lifecycle), OnRender draws the frame.
// Game code never sees SDL; it reads Joystick, PointerRouter and Application.
//
// Pointer positions reach the router in layout pixels (720 x 1280, y down) whatever the
// window size or pixel density: the renderer's logical size makes SDL letterbox mouse and
// finger positions while they are queued (mouse in layout pixels, fingers as fractions of
// the layout). Presses in the bars around the layout are dropped; a drag that leaves the
// layout still moves and releases.
#include <chrono>
#include <map>
#include <memory>
#include <set>

#include "Engine/Core/EngineSystem.h"
#include "Engine/Input/PointerEvents.h"
#include "Engine/Render/DebugOverlay.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

class GameLoop;

class Window : public EngineSystem {
public:
    // Null (with a log line) when no window can be opened, e.g. without a display.
    static std::unique_ptr<Window> Create(GameLoop& loop, const WindowSettings& settings = {});
    ~Window() override;

    Engine::Renderer& Renderer() { return *_renderer; }
    DebugOverlay& Overlay() { return _overlay; }
    // Game controllers open right now (plugged in and recognised).
    size_t ControllerCount() const { return _controllers.size(); }
    // Minimised or sent to the background by the platform: nothing is drawn.
    bool InBackground() const { return _minimised || _background; }
    // A trip to the background as the game hears of it (Application's pause): the window
    // minimised, sent to the background by the platform, or the focus lost after the window
    // had it. Hidden and shown alone do not count: a window is hidden and shown again while it
    // is made, and a minimise says so itself.
    bool Away() const { return InBackground() || _focusLost; }

    // Pumps every pending event; while in the background it first waits a little for one,
    // so a minimised game does not spin a whole core on frames it never draws. A trip that
    // begins and ends within one pump (the flicker of a window being made) is no trip.
    void OnInput() override;
    // Draws the frame, then waits out what is left of a display refresh: where vsync works the
    // present has already waited, and where it does not (a software renderer, a display that
    // ignores it) frames would otherwise come as fast as a core can make them.
    void OnRender() override;

    // One platform event (an SDL_Event) as SDL delivers it from its queue; OnInput calls
    // this for each pending event. Outside a pump it raises a change of Away at once.
    void HandleEvent(const void* sdlEvent);

private:
    Window(GameLoop& loop, std::unique_ptr<Engine::Renderer> renderer);
    void UpdateBackground();
    void CancelPointers();
    void ReleaseKeys();
    void SetMoveKey(int scancode, bool down);
    void DispatchMouse(PointerPhase phase, Vector2 layoutPosition);
    bool FingerInLayout(Vector2 fraction) const;
    void DispatchFinger(PointerPhase phase, long long fingerId, Vector2 layoutFraction);
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);
    void PaceFrame();

    GameLoop& _loop;
    std::unique_ptr<Engine::Renderer> _renderer;
    DebugOverlay _overlay;
    std::map<long long, int> _fingers;  // SDL finger id -> pointer id, for fingers pressed in the layout
    std::map<int, void*> _controllers;  // joystick instance id -> SDL_GameController
    std::set<int> _heldMoveKeys;        // scancodes; W and Up may be held together
    bool _mouseDown = false;            // the left button went down inside the layout
    bool _minimised = false;            // minimised
    bool _background = false;           // the platform's will-enter-background
    bool _focused = false;              // the window has had the focus since it last lost it
    bool _focusLost = false;            // lost the focus it had, and not given it back yet
    bool _pumping = false;              // inside OnInput: changes are raised once, at its end
    // A little shorter than one refresh of the window's display, so a vsynced present is
    // never waited on twice; and when the last frame ended.
    std::chrono::steady_clock::duration _shortestFrame{};
    std::chrono::steady_clock::time_point _lastFrameEnd{};
};

}  // namespace Engine

/*
 * Turns SDL's event queue into pointer, key and stick input for the game, and paces the drawing of
 * frames. OnInput drains the queue through HandleEvent, which updates the held-input records and
 * the window flags, and only then lets UpdateBackground act on those flags. The records of pressed
 * fingers, mouse button and move keys decide which later events are passed on, so they have to be
 * cleared whenever releases may go unheard. OnRender skips drawing in the background but still
 * paces the frame.
 */
#include "Engine/Platform/Window.h"

#include <algorithm>
#include <thread>

#include <SDL.h>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/InputDevices.h"

namespace Engine {

namespace {
// How long a window in the background waits for an event before the frame goes on anyway.
constexpr int kBackgroundWaitMs = 50;

// Sint16 reaches -32768, which divided by 32767 falls just below -1, hence the clamp.
float Axis(Sint16 v) { return Mathf::Clamp(static_cast<float>(v) / 32767.f, -1.f, 1.f); }

// Movement follows the key's place on the keyboard, so WASD stays WASD on any layout.
bool MoveKeyFor(SDL_Scancode k, MoveKey& out) {
    // `out` is left untouched on false, so callers may read it only after a true result.
    switch (k) {
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP:
            out = MoveKey::Up;
            return true;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN:
            out = MoveKey::Down;
            return true;
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT:
            out = MoveKey::Left;
            return true;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT:
            out = MoveKey::Right;
            return true;
        default:
            return false;
    }
}

bool TogglesFullscreen(const SDL_Keysym& key) {
    if (key.sym == SDLK_F11) return true;
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
}

// The bars around the layout are not part of the game: presses there start nothing.
bool InLayout(Vector2 p) { return p.x >= 0.f && p.y >= 0.f && p.x <= LogicalWidth && p.y <= LogicalHeight; }

PointerPhase FingerPhase(Uint32 type) {
    if (type == SDL_FINGERDOWN) return PointerPhase::Down;
    if (type == SDL_FINGERUP) return PointerPhase::Up;
    return PointerPhase::Move;
}
}  // namespace

std::unique_ptr<Window> Window::Create(GameLoop& loop, const WindowSettings& settings) {
    auto renderer = Engine::Renderer::CreateWindowed(settings);
    if (!renderer) return nullptr;
    // A failure here costs only the controllers; the window is still created.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("Game controllers unavailable: ") + SDL_GetError());
    return std::unique_ptr<Window>(new Window(loop, std::move(renderer)));
}

Window::Window(GameLoop& loop, std::unique_ptr<Engine::Renderer> renderer)
    : _loop(loop), _renderer(std::move(renderer)), _overlay(_renderer.get()) {
    SDL_DisplayMode mode{};
    // A refresh rate that is unknown or reported as 0 counts as 60. At 60 the shortest frame is
    // 0.9 / 60 = 15 ms, below the 16.7 ms a vsynced present takes, so such a frame is already past
    // due and does not sleep.
    const int refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    _shortestFrame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(0.9 / std::clamp(refresh, 30, 360)));
}

Window::~Window() {
    for (auto& [id, c] : _controllers) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
}

void Window::OnInput() {
    _pumping = true;
    SDL_Event e;
    // The wait takes an event off the queue, so it must be handled here or it would be lost; the
    // poll loop then drains the rest.
    if (InBackground() && SDL_WaitEventTimeout(&e, kBackgroundWaitMs)) HandleEvent(&e);
    while (SDL_PollEvent(&e)) HandleEvent(&e);
    // Cleared before the call below, which returns early while the flag is set.
    _pumping = false;
    UpdateBackground();
}

void Window::OnRender() {
    if (!InBackground()) _renderer->RenderFrame();
    PaceFrame();
}

void Window::PaceFrame() {
    const auto due = _lastFrameEnd + _shortestFrame;
    if (std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
    // Measured after the sleep rather than set to `due`, so one slow frame is not followed by a
    // burst of short ones catching up.
    _lastFrameEnd = std::chrono::steady_clock::now();
}

void Window::UpdateBackground() {
    if (_pumping) return;  // once the pump is over
    const bool background = InBackground();
    // The renderer's suspended state stands for the previous background state: input is released
    // once on entry, and this test has to come before SetSuspended. Lost focus alone raises the
    // pause through Away but does not suspend drawing.
    if (background && !_renderer->Suspended()) {
        // Whatever was held is released somewhere we never hear of.
        CancelPointers();
        ReleaseKeys();
    }
    _renderer->SetSuspended(background);
    Application::RaisePause(Away());  // raised only on a change
}

// The mouse is pointer 0 and fingers count from 1. Each record is cleared before its Cancel is
// dispatched, and the fingers are walked from a local copy, so a handler that leads back here
// finds nothing still pressed.
void Window::CancelPointers() {
    if (_mouseDown) {
        _mouseDown = false;
        PointerRouter::Dispatch({0, PointerPhase::Cancel, {}});
    }
    auto fingers = std::move(_fingers);
    _fingers.clear();
    for (const auto& [finger, id] : fingers) PointerRouter::Dispatch({id, PointerPhase::Cancel, {}});
}

// Both sides are emptied together: a W left in the set would keep Up held after the Up arrow was
// pressed and released.
void Window::ReleaseKeys() {
    _heldMoveKeys.clear();
    InputDevices::Reset();
}

void Window::SetMoveKey(int scancode, bool down) {
    MoveKey key;
    if (!MoveKeyFor(static_cast<SDL_Scancode>(scancode), key)) return;
    if (down)
        _heldMoveKeys.insert(scancode);
    else
        _heldMoveKeys.erase(scancode);
    // A direction stays held while any of its keys is.
    bool held = false;
    // With W and Up both down, releasing W leaves Up in the set and the direction stays held;
    // releasing Up as well sends false. Key repeats change nothing, as the set holds a scancode
    // once.
    for (int other : _heldMoveKeys) {
        MoveKey k;
        held = held || (MoveKeyFor(static_cast<SDL_Scancode>(other), k) && k == key);
    }
    InputDevices::SetKey(key, held);
}

bool Window::FingerInLayout(Vector2 fraction) const {
    // A finger on a bar is clamped onto the layout's edge next to it.
    const ScreenRect v = _renderer->Letterbox().Viewport();
    // A viewport offset of at least half a pixel means there are bars on that axis. Only then does
    // a fraction of exactly 0 or 1 count as a finger on a bar; without bars it is the real edge of
    // the layout and is accepted.
    if (v.x >= .5f && (fraction.x <= 0.f || fraction.x >= 1.f)) return false;
    if (v.y >= .5f && (fraction.y <= 0.f || fraction.y >= 1.f)) return false;
    return true;
}

// Only a press inside the layout starts a drag. Moves and the release then pass wherever they
// land, while hovering without a press is dropped.
void Window::DispatchMouse(PointerPhase phase, Vector2 p) {
    if (phase == PointerPhase::Down) {
        if (_mouseDown || !InLayout(p)) return;
        _mouseDown = true;
    } else {
        if (!_mouseDown) return;  // pressed in the bars, or not pressed at all
        if (phase == PointerPhase::Up) _mouseDown = false;
    }
    PointerRouter::Dispatch({0, phase, p});
}

void Window::DispatchFinger(PointerPhase phase, long long fingerId, Vector2 fraction) {
    // SDL has letterboxed the finger already: with the renderer's logical size set, finger
    // positions arrive as fractions of the layout, clamped to 0..1.
    const Vector2 p{fraction.x * LogicalWidth, fraction.y * LogicalHeight};
    // A finger missing from the map was pressed on a bar or has been cancelled, so its later moves
    // and release are ignored.
    auto it = _fingers.find(fingerId);
    if (phase == PointerPhase::Down) {
        if (it != _fingers.end() || !FingerInLayout(fraction)) return;
        int id = 1;  // the smallest free id, so ids stay small and reusable
        while (std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& kv) { return kv.second == id; })) ++id;
        // If fingers 1 and 2 are down and 1 lifts, the next press gets 1 again while 2 keeps its
        // id.
        _fingers[fingerId] = id;
        PointerRouter::Dispatch({id, phase, p});
        return;
    }
    if (it == _fingers.end()) return;
    // Copied out because the erase below invalidates the iterator.
    const int id = it->second;
    if (phase == PointerPhase::Up) _fingers.erase(it);
    PointerRouter::Dispatch({id, phase, p});
}

void Window::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("A game controller cannot be opened: ") + SDL_GetError());
        return;
    }
    // The map is keyed by instance id because the removal event carries that, not the device index
    // used for opening.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (_controllers.contains(id)) {
        SDL_GameControllerClose(c);  // already open: SDL handed out a second reference
        return;
    }
    _controllers[id] = c;
    const char* name = SDL_GameControllerName(c);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void Window::CloseController(int instanceId) {
    auto it = _controllers.find(instanceId);
    if (it == _controllers.end()) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
    _controllers.erase(it);
    // An unplugged controller sends no more axis events, so a stick held at that moment would
    // otherwise stay deflected.
    InputDevices::SetGamepadStick({});
    Log::Info("Game controller disconnected");
}

void Window::HandleEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            _loop.RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            _background = true;
            UpdateBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            _background = false;
            UpdateBackground();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    _loop.RequestQuit();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag is set before UpdateBackground reads it. During a pump that call
                    // does nothing, so a minimise and restore in the same pump cancel out.
                    _minimised = true;
                    UpdateBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    _minimised = false;
                    UpdateBackground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    _focused = true;
                    _focusLost = false;
                    UpdateBackground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys and buttons released elsewhere never reach us.
                    CancelPointers();
                    // Released here because UpdateBackground does so only on entering the
                    // background, which a loss of focus by itself is not.
                    ReleaseKeys();
                    // Takes the old `_focused` before it is cleared: a window that never had the
                    // focus does not count as away when it reports losing it.
                    _focusLost = _focused;
                    _focused = false;
                    UpdateBackground();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as finger events; their synthetic mouse copies are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            DispatchMouse(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                          {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            DispatchMouse(PointerPhase::Move, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            DispatchFinger(FingerPhase(e.type), static_cast<long long>(e.tfinger.fingerId), {e.tfinger.x, e.tfinger.y});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            SetMoveKey(e.key.keysym.scancode, down);
            // Repeats are left out, or holding the key would flip the mode back and forth.
            if (down && !e.key.repeat) {
                if (TogglesFullscreen(e.key.keysym)) _renderer->ToggleFullscreen();
                if (e.key.keysym.sym == SDLK_F3) _overlay.Toggle();
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(e.cdevice.which);  // a device index
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(e.cdevice.which);  // an instance id
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // An event carries a single axis, so the stored stick is read first and the other
                // component keeps its value.
                Vector2 s = InputDevices::GamepadStick();
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    s.x = Axis(e.caxis.value);
                else
                    s.y = -Axis(e.caxis.value);  // SDL's y points down
                InputDevices::SetGamepadStick(s);
            }
            break;
        default:
            break;
    }
}

}  // namespace Engine

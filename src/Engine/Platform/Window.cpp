#include "Engine/Platform/Window.h"

#include <algorithm>

#include <SDL.h>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/InputDevices.h"
#include "Engine/Input/PointerEvents.h"

namespace Engine {

namespace {
float Axis(Sint16 v) { return Mathf::Clamp(static_cast<float>(v) / 32767.f, -1.f, 1.f); }

bool MoveKeyFor(SDL_Keycode k, MoveKey& out) {
    switch (k) {
        case SDLK_w:
        case SDLK_UP:
            out = MoveKey::Up;
            return true;
        case SDLK_s:
        case SDLK_DOWN:
            out = MoveKey::Down;
            return true;
        case SDLK_a:
        case SDLK_LEFT:
            out = MoveKey::Left;
            return true;
        case SDLK_d:
        case SDLK_RIGHT:
            out = MoveKey::Right;
            return true;
        default:
            return false;
    }
}
}  // namespace

std::unique_ptr<Window> Window::Create(GameLoop& loop, const WindowSettings& settings) {
    auto renderer = Renderer::CreateWindowed(settings);
    if (!renderer) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("Game controllers unavailable: ") + SDL_GetError());
    return std::unique_ptr<Window>(new Window(loop, std::move(renderer)));
}

Window::Window(GameLoop& loop, std::unique_ptr<Renderer> renderer)
    : _loop(loop), _renderer(std::move(renderer)), _overlay(_renderer.get()) {}

Window::~Window() {
    for (auto& [id, c] : _controllers) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
}

void Window::OnInput() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(&e);
}

void Window::OnRender() {
    if (!_minimised && !_background) _renderer->RenderFrame();
}

void Window::SetBackground(bool background) {
    _renderer->SetSuspended(background || _minimised);
    Application::RaisePause(background || _minimised);
}

int Window::PointerIdForFinger(long long fingerId, bool release) {
    auto it = _fingers.find(fingerId);
    int id;
    if (it != _fingers.end()) {
        id = it->second;
    } else {
        id = 1;  // smallest free id, so ids stay small and reusable
        while (std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& kv) { return kv.second == id; })) ++id;
        _fingers[fingerId] = id;
    }
    if (release) _fingers.erase(fingerId);
    return id;
}

void Window::HandleEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    switch (e.type) {
        case SDL_QUIT:
            _loop.RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            _background = true;
            SetBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            _background = false;
            SetBackground(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    _loop.RequestQuit();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    _minimised = true;
                    SetBackground(_background);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    _minimised = false;
                    SetBackground(_background);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    InputDevices::Reset();  // keys released elsewhere never reach us
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as finger events; their synthetic mouse copies are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
            // With a logical size set, SDL already reports mouse positions in layout pixels.
            PointerRouter::Dispatch({0,
                                     _mouseDown ? PointerPhase::Down : PointerPhase::Up,
                                     {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
            PointerRouter::Dispatch(
                {0, PointerPhase::Move, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 of the window; the letterbox maps them into the layout.
            Letterbox lb = _renderer->letterbox();
            Vector2 p = lb.WindowToLogical({e.tfinger.x * lb.window.x, e.tfinger.y * lb.window.y});
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
            int id = PointerIdForFinger(static_cast<long long>(e.tfinger.fingerId), phase == PointerPhase::Up);
            PointerRouter::Dispatch({id, phase, p});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            MoveKey k;
            if (MoveKeyFor(e.key.keysym.sym, k)) InputDevices::SetKey(k, down);
            if (down && !e.key.repeat) {
                if (e.key.keysym.sym == SDLK_F11 ||
                    (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0))
                    _renderer->ToggleFullscreen();
                if (e.key.keysym.sym == SDLK_F3) _overlay.Toggle();
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                _controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = _controllers.find(e.cdevice.which);
            if (it != _controllers.end()) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
                _controllers.erase(it);
                InputDevices::SetGamepadStick({});
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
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

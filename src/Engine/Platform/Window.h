#pragma once
// The desktop window as a frame-loop system: OnInput pumps the platform events (pointer,
// touch, keys, game controllers, window and app lifecycle), OnRender draws the frame.
// Game code never sees SDL; it reads Joystick, PointerRouter and Application.
#include <map>
#include <memory>

#include "Engine/Core/EngineSystem.h"
#include "Engine/Render/DebugOverlay.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

class GameLoop;

class Window : public EngineSystem {
public:
    // Null (with a log line) when no window can be opened, e.g. without a display.
    static std::unique_ptr<Window> Create(GameLoop& loop, const WindowSettings& settings = {});
    ~Window() override;

    Renderer& renderer() { return *_renderer; }
    DebugOverlay& overlay() { return _overlay; }

    void OnInput() override;
    void OnRender() override;

    // One platform event (an SDL_Event); OnInput calls this for each pending event.
    void HandleEvent(const void* sdlEvent);

private:
    Window(GameLoop& loop, std::unique_ptr<Renderer> renderer);
    void SetBackground(bool background);
    int PointerIdForFinger(long long fingerId, bool release);

    GameLoop& _loop;
    std::unique_ptr<Renderer> _renderer;
    DebugOverlay _overlay;
    std::map<long long, int> _fingers;
    std::map<int, void*> _controllers;  // joystick instance id -> SDL_GameController
    bool _mouseDown = false;
    bool _minimised = false;
    bool _background = false;
};

}  // namespace Engine

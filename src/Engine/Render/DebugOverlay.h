#pragma once
// F3 overlay: frames per second, frame and draw times, object counts. While it is on, the
// debug lines of physics, navigation and game code are drawn over the world too.
#include "Engine/Render/DrawContext.h"

namespace Engine {

class Renderer;

class DebugOverlay : public IScreenLayer {
public:
    explicit DebugOverlay(const Renderer* renderer = nullptr) : _renderer(renderer) {}
    ~DebugOverlay() override;
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    void SetVisible(bool visible);
    void Toggle() { SetVisible(!_visible); }
    bool Visible() const { return _visible; }

    int ScreenOrder() const override { return 10000; }
    void DrawScreen(IDrawContext& ctx) override;

private:
    const Renderer* _renderer;
    bool _visible = false;
    float _smoothedDelta = 1.f / 60.f;
};

}  // namespace Engine

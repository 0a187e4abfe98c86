/*
 * Shows four lines of timings and counts while switched on. It is registered as a screen layer
 * only for that time, so a hidden overlay costs no drawing.
 */
#include "Engine/Render/DebugOverlay.h"

#include <cstdio>

#include "Engine/Core/DebugDraw.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

// The layer list keeps a raw pointer, so a visible overlay has to leave it before it dies.
DebugOverlay::~DebugOverlay() {
    if (_visible) ScreenLayers::Remove(this);
}

void DebugOverlay::SetVisible(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    DebugDraw::SetEnabled(visible);
    if (visible)
        ScreenLayers::Add(this);
    else
        ScreenLayers::Remove(this);
}

void DebugOverlay::DrawScreen(IDrawContext& ctx) {
    float dt = Time::UnscaledDeltaTime();
    // Moves a tenth of the way to the newest frame time: from 16.7 ms, a single 50 ms frame raises
    // the figure to 20 ms.
    if (dt > 0.f) _smoothedDelta += (dt - _smoothedDelta) * .1f;
    // snprintf cuts a line at 95 characters instead of overrunning.
    char lines[4][96];
    std::snprintf(lines[0], sizeof lines[0], "%.0f fps  %.2f ms", _smoothedDelta > 0.f ? 1.f / _smoothedDelta : 0.f,
                  _smoothedDelta * 1000.f);
    std::snprintf(lines[1], sizeof lines[1], "draw %.2f ms  present %.2f ms",
                  _renderer ? _renderer->LastDrawMilliseconds() : 0.f,
                  _renderer ? _renderer->LastPresentMilliseconds() : 0.f);
    SceneManager* m = SceneManager::CurrentOrNull();
    std::snprintf(lines[2], sizeof lines[2], "%d world items  %zu objects  %zu components",
                  _renderer ? _renderer->LastDrawnWorldItems() : 0, m ? m->LiveObjectCount() : size_t{0},
                  m ? m->ComponentCount() : size_t{0});
    std::snprintf(lines[3], sizeof lines[3], "time x%.2f  frame %llu", Time::TimeScale(), Time::FrameCount());
    const float size = 22.f;
    // The panel is 120 pixels high: four rows of 26 plus 16 of padding.
    ctx.FillRoundedRect({8, 8, 420, 4 * (size + 4) + 16}, 12, Color{0.f, 0.f, 0.f, .55f});
    for (int i = 0; i < 4; ++i)
        ctx.DrawText(lines[i], {18, 16 + i * (size + 4)}, size, Color::FromBytes(180, 255, 170), 2.f, Color::Black());
}

}  // namespace Engine

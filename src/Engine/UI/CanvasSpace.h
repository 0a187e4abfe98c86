#pragma once
// Layout space of a canvas and how it lands on screen.
//
// Rect transforms lay out in canvas units with y pointing UP and the origin at the bottom-left
// (anchor (0,0) is the bottom-left corner, a positive anchoredPosition.y moves up), the way
// interface authors are used to. CanvasSpace maps those units to the screen's logical pixels
// (y down); it also carries the scale of every object on the way down, so scaling a panel
// scales its children with it.
#include "Engine/Core/Math.h"
#include "Engine/Render/DrawContext.h"

namespace Engine {

struct CanvasSpace {
    // screen.x = sx * x + tx, screen.y = ty - sy * y
    float sx = 1.f, sy = 1.f, tx = 0.f, ty = 0.f;

    static CanvasSpace ForCanvasHeight(float height) { return {1.f, 1.f, 0.f, height}; }

    Vector2 ToScreen(Vector2 p) const { return {sx * p.x + tx, ty - sy * p.y}; }
    Vector2 FromScreen(Vector2 s) const {
        return {sx != 0.f ? (s.x - tx) / sx : 0.f, sy != 0.f ? (ty - s.y) / sy : 0.f};
    }
    ScreenRect ToScreen(const Rect& r) const {
        Vector2 a = ToScreen(r.Min()), b = ToScreen(r.Max());
        float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
    }
    // This space with a scale about `pivot` (in this space's units) applied first.
    CanvasSpace ScaledAround(Vector2 pivot, Vector2 scale) const {
        return {sx * scale.x, sy * scale.y, tx + sx * pivot.x * (1.f - scale.x), ty - sy * pivot.y * (1.f - scale.y)};
    }
    // How much one canvas unit is on screen (text size follows it).
    float UniformScale() const { return std::fabs(sy); }
};

// An object's layout rect (in its parent's unscaled units) and the space that maps it, and
// its children's rects, to the screen.
struct UINode {
    Rect rect;
    CanvasSpace space;
    Engine::ScreenRect ScreenRect() const { return space.ToScreen(rect); }
};

}  // namespace Engine

#pragma once
// The portrait layout is always 720 x 1280 logical pixels; any window shows it scaled to fit
// and centred, with bars on the two free sides.
#include "Engine/Core/Math.h"
#include "Engine/Render/DrawContext.h"

namespace Engine {

inline constexpr float LogicalWidth = 720.f;
inline constexpr float LogicalHeight = 1280.f;

struct Letterbox {
    Vector2 logical{LogicalWidth, LogicalHeight};
    Vector2 window{LogicalWidth, LogicalHeight};  // window or output size in its own units

    float Scale() const {
        if (logical.x <= 0.f || logical.y <= 0.f) return 1.f;
        return std::min(window.x / logical.x, window.y / logical.y);
    }
    // Where the layout lands in the window.
    ScreenRect Viewport() const {
        float s = Scale();
        float w = logical.x * s, h = logical.y * s;
        return {(window.x - w) * .5f, (window.y - h) * .5f, w, h};
    }
    Vector2 WindowToLogical(Vector2 p) const {
        ScreenRect v = Viewport();
        float s = Scale();
        return s > 0.f ? Vector2{(p.x - v.x) / s, (p.y - v.y) / s} : Vector2{};
    }
    Vector2 LogicalToWindow(Vector2 p) const {
        ScreenRect v = Viewport();
        return {v.x + p.x * Scale(), v.y + p.y * Scale()};
    }
    bool InsideLayout(Vector2 windowPoint) const { return Viewport().Contains(windowPoint); }
};

}  // namespace Engine

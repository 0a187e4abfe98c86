#pragma once
// Drawing primitives in screen space: logical pixels of the portrait layout (720 x 1280),
// origin at the top-left, y pointing down. The renderer implements this on SDL; the canvas
// and the debug overlay draw through it and never see SDL.
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

struct ScreenRect {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vector2 Center() const { return {x + w * .5f, y + h * .5f}; }
    bool operator==(const ScreenRect&) const = default;
};

// How an image is cut by its fill amount (0..1).
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
// 2 top, 3 left; radial fills run clockwise.
struct FillSettings {
    FillMethod method = FillMethod::Horizontal;
    float amount = 1.f;
    int origin = 0;
    bool clockwise = true;
};

class IDrawContext {
public:
    virtual ~IDrawContext() = default;
    virtual Vector2 LogicalSize() const = 0;

    // Sprites are looked up by their content name; an unknown name draws a visible
    // placeholder and is reported once in the log.
    virtual bool HasSprite(std::string_view name) const = 0;
    virtual Vector2 SpriteSize(std::string_view name) const = 0;  // natural size in pixels
    virtual void DrawSprite(std::string_view name, const ScreenRect& dest, Color tint = Color::White(),
                            float rotationDegrees = 0.f, bool flipX = false, bool flipY = false) = 0;
    virtual void DrawSpriteFilled(std::string_view name, const ScreenRect& dest, Color tint,
                                  const FillSettings& fill) = 0;

    // A rounded-rectangle shape sprite drawn at any size in nine slices: its corners and
    // outline stay `pixelScale` times the sprite's own, where a stretched texture would smear
    // them. False for any other sprite; the caller then draws it stretched.
    virtual bool DrawSpriteSliced(std::string_view name, const ScreenRect& dest, Color tint, float pixelScale) = 0;

    virtual void FillRoundedRect(const ScreenRect& r, float radius, Color fill) = 0;
    virtual void StrokeRoundedRect(const ScreenRect& r, float radius, float thickness, Color color) = 0;
    virtual void FillCircle(Vector2 center, float radius, Color color) = 0;
    virtual void DrawLine(Vector2 a, Vector2 b, float thickness, Color color) = 0;

    // Plain text in the game's text font (no markup); `pixelSize` is the line height.
    virtual Vector2 MeasureText(std::string_view utf8, float pixelSize) = 0;
    virtual void DrawText(std::string_view utf8, Vector2 topLeft, float pixelSize, Color color,
                          float outlineThickness = 0.f, Color outlineColor = Color::Black()) = 0;

    // Nested clip rectangles (scroll views, masks).
    virtual void PushClip(const ScreenRect& r) = 0;
    virtual void PopClip() = 0;
};

// Something drawn in screen space over the world (a canvas, the debug overlay). The renderer
// draws every registered layer after the world, lowest order first.
class IScreenLayer {
public:
    virtual ~IScreenLayer() = default;
    virtual int ScreenOrder() const { return 0; }
    virtual void DrawScreen(IDrawContext& ctx) = 0;
};

// The current world's layers (each world keeps its own).
class ScreenLayers {
public:
    static void Add(IScreenLayer* layer);
    static void Remove(IScreenLayer* layer);
    // Sorted by screenOrder, then by registration.
    static std::vector<IScreenLayer*> Sorted();
};

}  // namespace Engine

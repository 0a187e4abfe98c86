#pragma once
// Filled and stroked shapes on any SDL renderer through SDL_RenderGeometry, with a one-pixel
// feathered rim so edges look smooth even on the software renderer. Used both to bake shape
// sprites and to draw panels, pads and bars every frame. Internal to the renderer.
#include <cmath>
#include <vector>

#include <SDL.h>

#include "Engine/Core/Math.h"
#include "Engine/Render/DrawContext.h"

namespace Engine::Sdl {

SDL_Color ToSdl(Color c);

// Pieces laid side by side (the slices of a panel) meet on whole output pixels, `detail`
// output pixels to a layout pixel. The software renderer cuts each rect to whole pixels by
// dropping fractions, so a rect from one edge to the next is nudged a hair past both: it then
// covers exactly the pixels between them, with no seam and no pixel drawn twice.
inline float OutputEdge(float logical, float detail) { return std::round(logical * detail); }
inline SDL_FRect BetweenEdges(float x0, float y0, float x1, float y1, float detail) {
    constexpr float hair = .01f;
    return {(x0 + hair) / detail, (y0 + hair) / detail, (x1 - x0 + hair) / detail, (y1 - y0 + hair) / detail};
}

// Closed outline of a rounded rectangle, clockwise in screen space.
std::vector<SDL_FPoint> RoundedRectContour(const ScreenRect& r, float radius);
std::vector<SDL_FPoint> EllipseContour(SDL_FPoint center, float rx, float ry);

// Fan from `center`: centre colour `inner`, rim colour from `rimColor(point)`. `feather` is
// the width in pixels of the soft outer edge (0 for hard edges).
void FillContour(SDL_Renderer* r, const std::vector<SDL_FPoint>& contour, SDL_FPoint center, Color inner, Color rim,
                 float feather, float gradientTop = 0.f, float gradientBottom = 0.f, Color bottom = Color::Clear());
// A band of `thickness` pixels just inside the contour.
void StrokeContour(SDL_Renderer* r, const std::vector<SDL_FPoint>& contour, SDL_FPoint center, float thickness,
                   Color color, float feather);

void FillRoundedRect(SDL_Renderer* r, const ScreenRect& rect, float radius, Color top, Color bottom, float feather);
void StrokeRoundedRect(SDL_Renderer* r, const ScreenRect& rect, float radius, float thickness, Color color,
                       float feather);
void FillEllipse(SDL_Renderer* r, SDL_FPoint center, float rx, float ry, Color inner, Color rim, float feather);
void FillTriangle(SDL_Renderer* r, const ScreenRect& rect, Color fill, Color bottom);
void ThickLine(SDL_Renderer* r, Vector2 a, Vector2 b, float thickness, Color color);

}  // namespace Engine::Sdl

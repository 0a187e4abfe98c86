#pragma once
// Filled and stroked shapes on any SDL renderer through SDL_RenderGeometry, with a one-pixel
// feathered rim so edges look smooth even on the software renderer. Used both to bake shape
// sprites and to draw panels, pads and bars every frame. Internal to the renderer.
#include <vector>

#include <SDL.h>

#include "Engine/Core/Math.h"
#include "Engine/Render/DrawContext.h"

namespace Engine::Sdl {

SDL_Color ToSdl(Color c);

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

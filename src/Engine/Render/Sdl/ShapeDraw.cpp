/*
 * Builds triangle meshes for simple shapes and hands each to SDL_RenderGeometry in a single call.
 * Rounded rectangles and ellipses first become a contour, a closed ring of points, which
 * FillContour fans out from the centre and StrokeContour turns into a band; triangles and thick
 * lines make their vertices directly. Soft edges come from extra vertices with zero alpha, so the
 * renderer's current draw blend mode decides whether a rim blends with what lies beneath or
 * overwrites it.
 */
#include "Engine/Render/Sdl/ShapeDraw.h"

#include <algorithm>
#include <cmath>

namespace Engine::Sdl {

namespace {
SDL_Vertex Vert(SDL_FPoint p, Color c) { return SDL_Vertex{p, ToSdl(c), SDL_FPoint{0, 0}}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Outward unit normal at contour point i (average of its two edges).
SDL_FPoint Outward(const std::vector<SDL_FPoint>& c, size_t i, SDL_FPoint center) {
    // Measured from `center` through the point. A point lying on the centre has no direction and
    // gets a zero vector instead of a division by zero.
    SDL_FPoint d{c[i].x - center.x, c[i].y - center.y};
    float m = std::sqrt(d.x * d.x + d.y * d.y);
    return m > 1e-4f ? SDL_FPoint{d.x / m, d.y / m} : SDL_FPoint{0, 0};
}

// One segment for every two pixels of radius, within limits: radius 4 gives 3, radius 20 gives 10,
// and 32 or more gives 16.
int CornerSegments(float radius) { return std::clamp(static_cast<int>(radius / 2.f), 3, 16); }
}  // namespace

SDL_Color ToSdl(Color c) {
    // Clamped first, since a value outside 0 to 1 would wrap around in the byte. Half intensity,
    // 127.5, rounds to 128.
    auto b = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

std::vector<SDL_FPoint> RoundedRectContour(const ScreenRect& r, float radius) {
    radius = std::clamp(radius, 0.f, std::min(r.w, r.h) * .5f);
    std::vector<SDL_FPoint> pts;
    // So small a radius would only pile up points almost on top of each other, so the four plain
    // corners are used.
    if (radius < .5f) {
        pts = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        return pts;
    }
    const int seg = CornerSegments(radius);
    // Corner centres clockwise from top-left, each sweeping a quarter turn.
    const SDL_FPoint centres[4] = {{r.x + radius, r.y + radius},
                                   {r.x + r.w - radius, r.y + radius},
                                   {r.x + r.w - radius, r.y + r.h - radius},
                                   {r.x + radius, r.y + r.h - radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // The sweep starts at the left-pointing angle. With y growing downwards, a rising angle
        // turns clockwise, so the first corner runs from the left side up to the top.
        float start = Mathf::PI + corner * Mathf::PI * .5f;
        // Both ends of the arc are included, giving seg + 1 points a corner: radius 8 has 4
        // segments and 20 points in all. The straight sides are simply the steps from one corner's
        // last point to the next one's first.
        for (int i = 0; i <= seg; ++i) {
            float a = start + (Mathf::PI * .5f) * static_cast<float>(i) / static_cast<float>(seg);
            pts.push_back({centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
        }
    }
    return pts;
}

std::vector<SDL_FPoint> EllipseContour(SDL_FPoint c, float rx, float ry) {
    // The larger radius sets the detail: 50 gives 40 segments, and anything from 120 up stays at
    // 96.
    const int seg = std::clamp(static_cast<int>(std::max(rx, ry) * .8f), 16, 96);
    std::vector<SDL_FPoint> pts;
    pts.reserve(static_cast<size_t>(seg));
    // Stops short of the full turn, because the fill and stroke code joins the last point to the
    // first itself.
    for (int i = 0; i < seg; ++i) {
        float a = 2.f * Mathf::PI * static_cast<float>(i) / static_cast<float>(seg);
        pts.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
    }
    return pts;
}

void FillContour(SDL_Renderer* r, const std::vector<SDL_FPoint>& contour, SDL_FPoint center, Color inner, Color rim,
                 float feather, float gradientTop, float gradientBottom, Color bottom) {
    const size_t n = contour.size();
    if (n < 3) return;
    // A bottom colour with zero alpha, the default, means no gradient; the height check also keeps
    // the division below from dividing by zero.
    const bool gradient = bottom.a > 0.f && gradientBottom > gradientTop;
    auto shade = [&](SDL_FPoint p, Color base) {
        if (!gradient) return base;
        // The share of the way down: between 10 and 30, a point at y 15 gets 0.25.
        float t = (p.y - gradientTop) / (gradientBottom - gradientTop);
        return Color::Lerp(base, bottom, t);
    };
    std::vector<SDL_Vertex> v;
    v.reserve(n * 2 + 1);
    // The indices below rely on this order: the centre is vertex 0, the contour is 1 to n, and the
    // faded rim, if there is one, is n + 1 to 2n.
    v.push_back(Vert(center, shade(center, inner)));
    for (size_t i = 0; i < n; ++i) v.push_back(Vert(contour[i], shade(contour[i], rim)));
    if (feather > 0.f)
        for (size_t i = 0; i < n; ++i) {
            SDL_FPoint o = Outward(contour, i, center);
            SDL_FPoint p{contour[i].x + o.x * feather, contour[i].y + o.y * feather};
            // Shaded at the contour point rather than the pushed-out one, so the colour holds
            // across the rim and only its alpha falls.
            Color c = shade(contour[i], rim);
            v.push_back(Vert(p, WithAlpha(c, 0.f)));
        }
    std::vector<int> idx;
    idx.reserve(n * 9);
    for (size_t i = 0; i < n; ++i) {
        // The modulo closes the ring: with 4 points, the last step joins vertex 4 back to vertex
        // 1, and their rim partners are 8 and 5.
        int a = static_cast<int>(1 + i), b = static_cast<int>(1 + (i + 1) % n);
        idx.insert(idx.end(), {0, a, b});
        if (feather > 0.f) {
            int fa = a + static_cast<int>(n), fb = b + static_cast<int>(n);
            idx.insert(idx.end(), {a, fa, fb, a, fb, b});
        }
    }
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void StrokeContour(SDL_Renderer* r, const std::vector<SDL_FPoint>& contour, SDL_FPoint center, float thickness,
                   Color color, float feather) {
    const size_t n = contour.size();
    if (n < 3 || thickness <= 0.f) return;
    std::vector<SDL_Vertex> v;
    v.reserve(n * 4);
    for (size_t i = 0; i < n; ++i) {
        SDL_FPoint o = Outward(contour, i, center);
        SDL_FPoint outer = contour[i];
        SDL_FPoint inner{outer.x - o.x * thickness, outer.y - o.y * thickness};
        // Each point adds four vertices in a fixed order: outer edge, inner edge, outer rim, inner
        // rim. The index offsets 0 to 3 below depend on it, so the rim vertices are added even
        // when feather is 0 and no triangle uses them.
        v.push_back(Vert(outer, color));
        v.push_back(Vert(inner, color));
        v.push_back(Vert({outer.x + o.x * feather, outer.y + o.y * feather}, WithAlpha(color, 0.f)));
        v.push_back(Vert({inner.x - o.x * feather, inner.y - o.y * feather}, WithAlpha(color, 0.f)));
    }
    std::vector<int> idx;
    for (size_t i = 0; i < n; ++i) {
        // Four vertices to a point, wrapping at the end: with 20 points, the last step runs from
        // vertex 76 to vertex 0.
        int a = static_cast<int>(i * 4), b = static_cast<int>(((i + 1) % n) * 4);
        idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});  // the band
        if (feather > 0.f) {
            idx.insert(idx.end(), {a + 2, a, b, a + 2, b, b + 2});              // outer rim
            idx.insert(idx.end(), {a + 1, a + 3, b + 3, a + 1, b + 3, b + 1});  // inner rim
        }
    }
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void FillRoundedRect(SDL_Renderer* r, const ScreenRect& rect, float radius, Color top, Color bottom, float feather) {
    if (rect.w <= 0.f || rect.h <= 0.f) return;
    auto c = RoundedRectContour(rect, radius);
    SDL_FPoint centre{rect.x + rect.w * .5f, rect.y + rect.h * .5f};
    // Centre and rim start from the same colour, so any change of shade comes from the vertical
    // gradient over the rect's height.
    FillContour(r, c, centre, top, top, feather, rect.y, rect.y + rect.h, bottom);
}

void StrokeRoundedRect(SDL_Renderer* r, const ScreenRect& rect, float radius, float thickness, Color color,
                       float feather) {
    if (rect.w <= 0.f || rect.h <= 0.f) return;
    auto c = RoundedRectContour(rect, radius);
    StrokeContour(r, c, {rect.x + rect.w * .5f, rect.y + rect.h * .5f}, thickness, color, feather);
}

void FillEllipse(SDL_Renderer* r, SDL_FPoint center, float rx, float ry, Color inner, Color rim, float feather) {
    if (rx <= 0.f || ry <= 0.f) return;
    // The gradient arguments keep their defaults, which switch it off; only the blend from centre
    // to rim remains.
    FillContour(r, EllipseContour(center, rx, ry), center, inner, rim, feather);
}

void FillTriangle(SDL_Renderer* r, const ScreenRect& rect, Color fill, Color bottom) {
    // Pointing down: an arrow marker over whatever it points at.
    SDL_Vertex v[3] = {Vert({rect.x, rect.y}, fill), Vert({rect.x + rect.w, rect.y}, fill),
                       Vert({rect.x + rect.w * .5f, rect.y + rect.h}, bottom.a > 0.f ? bottom : fill)};
    // Without an index list the three vertices are taken in order as one triangle, with hard
    // edges.
    SDL_RenderGeometry(r, nullptr, v, 3, nullptr, 0);
}

void ThickLine(SDL_Renderer* r, Vector2 a, Vector2 b, float thickness, Color color) {
    Vector2 d = (b - a).Normalized();
    // A zero direction gives no side to thicken towards, so nothing is drawn.
    if (d == Vector2{}) return;
    Vector2 n{-d.y * thickness * .5f, d.x * thickness * .5f};
    SDL_FPoint p[4] = {{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}};
    SDL_Vertex v[4] = {Vert(p[0], color), Vert(p[1], color), Vert(p[2], color), Vert(p[3], color)};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
}

}  // namespace Engine::Sdl

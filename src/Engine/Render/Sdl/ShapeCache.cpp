/*
 * Turns fill and outline requests into nine-piece copies of small baked textures. Fill and Stroke
 * limit their sizes, round them to a key and ask Find for the texture, which bakes it on a miss;
 * Draw then lays out the pieces on whole output pixels. A frame counter links drawing to clean-up:
 * Find stamps shapes with it, and EndFrame advances it and drops stale ones, so it belongs once at
 * the end of each frame. The textures hang on the renderer passed in, so the cache must be
 * destroyed before that renderer.
 */
#include "Engine/Render/Sdl/ShapeCache.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/Sdl/ShapeDraw.h"

namespace Engine::Sdl {

namespace {
constexpr int kFeather = 1;                      // output pixels of soft rim, as the triangulated shapes have
constexpr unsigned long long kKeepFrames = 600;  // an unused shape is forgotten after this many frames

int Quarters(float pixels) { return static_cast<int>(std::lround(std::max(pixels, 0.f) * 4.f)); }

std::uint32_t Rgba(Color c) {
    const SDL_Color s = ToSdl(c);
    return static_cast<std::uint32_t>(s.r) << 24 | static_cast<std::uint32_t>(s.g) << 16 |
           static_cast<std::uint32_t>(s.b) << 8 | s.a;
}
}  // namespace

ShapeCache::~ShapeCache() {
    for (auto& [key, shape] : _shapes) SDL_DestroyTexture(shape.texture);
}

// The result points into the map and holds until EndFrame erases that shape. When a surface or
// texture cannot be made it is null and nothing is stored, so the next call tries the bake again.
const ShapeCache::Shape* ShapeCache::Find(Key key) {
    auto it = _shapes.find(key);
    if (it != _shapes.end()) {
        it->second.lastUsed = _frame;
        return &it->second;
    }
    const float radius = static_cast<float>(std::get<0>(key)) / 4.f, thickness = static_cast<float>(std::get<1>(key)) / 4.f;
    const bool stroke = std::get<1>(key) > 0;
    const std::uint32_t rgba = std::get<2>(key);
    Shape shape;
    shape.feather = kFeather;
    // An outline's corner block must also hold the inner soft rim, or the stretched strip would
    // carry part of the corner. Radius 0 with thickness 4 reaches 5, giving a corner of 6 and a
    // texture 13 wide; a fill of radius 8 gives 9 and 19.
    const float reach = stroke ? std::max(radius, thickness + kFeather) : radius;
    shape.corner = std::max(static_cast<int>(std::ceil(kFeather + reach)), kFeather + 1);
    const int size = 2 * shape.corner + 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface)) {
        // Written, not blended, onto the clear surface: the soft rim keeps its white and only
        // its alpha falls off, so a tinted panel has no dark fringe.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        const float f = static_cast<float>(kFeather);
        const ScreenRect box{f, f, static_cast<float>(size) - 2.f * f, static_cast<float>(size) - 2.f * f};
        if (stroke)
            StrokeRoundedRect(r, box, radius, thickness, Color::White(), f);
        else
            FillRoundedRect(r, box, radius, Color::White(), Color::White(), f);
        SDL_RenderPresent(r);
        SDL_DestroyRenderer(r);
        // The white shape takes its colour: the colour's channels, its alpha times the shape's.
        const Uint32 red = rgba >> 24, green = (rgba >> 16) & 255u, blue = (rgba >> 8) & 255u, alpha = rgba & 255u;
        SDL_LockSurface(surface);
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // The pitch is in bytes and may include padding, so it is divided by 4 to step in
                // whole pixels.
                Uint32& p = pixels[y * (surface->pitch / 4) + x];
                // Adding 127 rounds to the nearest value instead of down: 200 times 100 is 20000,
                // and 20127 / 255 gives 78.
                const Uint32 a = ((p >> 24) * alpha + 127u) / 255u;
                p = a << 24 | red << 16 | green << 8 | blue;
            }
        SDL_UnlockSurface(surface);
        // The texture gets its own copy of the pixels, so the surface is freed below whether or
        // not this succeeds.
        shape.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    }
    SDL_FreeSurface(surface);
    if (!shape.texture) return nullptr;
    SDL_SetTextureBlendMode(shape.texture, SDL_BLENDMODE_BLEND);
    // Filtering would mix neighbouring texels into the one-pixel strips as they stretch; nearest
    // keeps each piece to its own source pixels.
    SDL_SetTextureScaleMode(shape.texture, SDL_ScaleModeNearest);
    ++_bakes;
    shape.lastUsed = _frame;
    return &_shapes.emplace(key, shape).first->second;
}

void ShapeCache::Fill(const ScreenRect& rect, float radius, Color color, float detail) {
    if (rect.w <= 0.f || rect.h <= 0.f || color.a <= 0.f || detail <= 0.f) return;
    // Limited before the key is made, so every oversized radius on the same rect finds the same
    // texture.
    radius = std::clamp(radius, 0.f, std::min(rect.w, rect.h) * .5f);
    if (const Shape* s = Find({Quarters(radius * detail), 0, Rgba(color)})) Draw(*s, rect, color, detail, true);
}

void ShapeCache::Stroke(const ScreenRect& rect, float radius, float thickness, Color color, float detail) {
    if (rect.w <= 0.f || rect.h <= 0.f || color.a <= 0.f || thickness <= 0.f || detail <= 0.f) return;
    radius = std::clamp(radius, 0.f, std::min(rect.w, rect.h) * .5f);
    thickness = std::min(thickness, std::min(rect.w, rect.h) * .5f);
    // Zero quarters in the key means a fill, so a hairline that rounds to 0 is raised to 1 and
    // still bakes as an outline.
    if (const Shape* s = Find({Quarters(radius * detail), std::max(1, Quarters(thickness * detail)), Rgba(color)}))
        Draw(*s, rect, color, detail, false);
}

void ShapeCache::Draw(const Shape& s, const ScreenRect& rect, Color color, float detail, bool solidMiddle) {
    // The shape's edge is `feather` pixels inside its texture; so is the rect's edge inside the
    // drawn area.
    const float f = static_cast<float>(s.feather) / detail;
    const ScreenRect out{rect.x - f, rect.y - f, rect.w + 2.f * f, rect.h + 2.f * f};
    const float corner = static_cast<float>(s.corner) / detail;
    // A small rect may lack room for two full corner blocks, so each takes at most half and the
    // source is cut to match. An outline 10 wide with radius 5 and thickness 5 at detail 1 has a
    // corner of 7 in a texture of 15; the drawn width is 12, so each side takes 6 pixels, from 0
    // to 6 and from 9 to 15.
    const float cx = std::min(corner, out.w * .5f), cy = std::min(corner, out.h * .5f);
    const int size = 2 * s.corner + 1;
    const int scx = std::clamp(static_cast<int>(std::lround(cx * detail)), 1, s.corner);
    const int scy = std::clamp(static_cast<int>(std::lround(cy * detail)), 1, s.corner);
    const int srcX[4] = {0, scx, size - scx, size}, srcY[4] = {0, scy, size - scy, size};
    // The middle column and row of the texture is the straight edge; it stretches.
    const int midX[2] = {s.corner, s.corner + 1}, midY[2] = {s.corner, s.corner + 1};
    // Whole output pixels, so neighbouring pieces share their edges exactly (no seams).
    const float dstX[4] = {OutputEdge(out.x, detail), OutputEdge(out.x + cx, detail),
                           OutputEdge(out.x + out.w - cx, detail), OutputEdge(out.x + out.w, detail)};
    const float dstY[4] = {OutputEdge(out.y, detail), OutputEdge(out.y + cy, detail),
                           OutputEdge(out.y + out.h - cy, detail), OutputEdge(out.y + out.h, detail)};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Rounding can leave a piece with no pixels, as the middle column has when the two
            // corners meet.
            if (dstX[col + 1] <= dstX[col] || dstY[row + 1] <= dstY[row]) continue;
            SDL_FRect dst = BetweenEdges(dstX[col], dstY[row], dstX[col + 1], dstY[row + 1], detail);
            if (row == 1 && col == 1) {
                // An outline leaves its inside untouched.
                if (!solidMiddle) continue;
                SDL_Color c = ToSdl(color);
                // An opaque middle needs no blending, so it is simply written. Blending is
                // switched back on afterwards because the draw mode is renderer state that later
                // fills and geometry would inherit.
                SDL_SetRenderDrawBlendMode(_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(_renderer, &dst);
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
                continue;
            }
            SDL_Rect src;
            src.x = col == 1 ? midX[0] : srcX[col];
            src.w = col == 1 ? midX[1] - midX[0] : srcX[col + 1] - srcX[col];
            src.y = row == 1 ? midY[0] : srcY[row];
            src.h = row == 1 ? midY[1] - midY[0] : srcY[row + 1] - srcY[row];
            SDL_RenderCopyF(_renderer, s.texture, &src, &dst);
        }
}

void ShapeCache::EndFrame() {
    ++_frame;
    // Sweeping only every 60th frame keeps the walk over the map rare, so a shape can outlive the
    // limit a little: one last used at frame 0 survives the sweep at 600 and goes at 660.
    if (_frame % 60 != 0) return;
    for (auto it = _shapes.begin(); it != _shapes.end();) {
        if (it->second.lastUsed + kKeepFrames < _frame) {
            SDL_DestroyTexture(it->second.texture);
            it = _shapes.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine::Sdl

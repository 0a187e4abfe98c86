/*
 * Resamples a sprite's pixels on the CPU to the size, turn and flip it is drawn at, and keeps the
 * result as a texture. A caller turns an angle into a step with StepOf and passes it to Get, which
 * looks the key up and, on a miss, spends one unit of the frame's budget, runs SizeSurface and
 * uploads the surface. BeginFrame has to be called each frame, or no more copies are made once the
 * budget is spent. Keys hold the source surface's address, so Clear must run when those surfaces
 * are replaced.
 */
#include "Engine/Render/Sdl/SizedSprites.h"

#include <algorithm>
#include <cmath>

namespace Engine::Sdl {

SDL_Surface* SizeSurface(SDL_Surface* source, int width, int height, float clockwiseDegrees, bool flipX, bool flipY) {
    if (!source || source->w <= 0 || source->h <= 0 || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* src = source->format->format == SDL_PIXELFORMAT_ARGB8888
                           ? source
                           : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return nullptr;
    const int w = src->w, h = src->h;
    const float scaleX = static_cast<float>(width) / static_cast<float>(w);
    const float scaleY = static_cast<float>(height) / static_cast<float>(h);
    const float a = clockwiseDegrees * static_cast<float>(M_PI) / 180.f, c = std::cos(a), s = std::sin(a);
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    // The box around a turned rectangle: 10 by 20 at 90 degrees needs 20 by 10. Taking off 1e-3
    // keeps float noise in the sine and cosine from rounding a whole size up to one more pixel.
    const int outW = std::max(1, static_cast<int>(std::ceil(std::fabs(fw * c) + std::fabs(fh * s) - 1e-3f)));
    const int outH = std::max(1, static_cast<int>(std::ceil(std::fabs(fw * s) + std::fabs(fh * c) - 1e-3f)));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_LockSurface(src);
        const auto* sp = static_cast<const Uint32*>(src->pixels);
        // Pitch is in bytes and can include padding, so rows are stepped by pitch / 4 pixels and
        // not by the width.
        const int sPitch = src->pitch / 4;
        auto* dp = static_cast<Uint32*>(out->pixels);
        const int dPitch = out->pitch / 4;
        for (int j = 0; j < outH; ++j)
            for (int i = 0; i < outW; ++i) {
                // Back from the output pixel's middle to the source: turned back, flipped,
                // unstretched.
                const float qx = static_cast<float>(i) + .5f - static_cast<float>(outW) * .5f;
                const float qy = static_cast<float>(j) + .5f - static_cast<float>(outH) * .5f;
                // The inverse of a clockwise turn with y pointing down. At 90 degrees a point
                // right of the middle (1, 0) becomes (0, -1), so the right side of the output
                // reads the top of the source.
                float x = qx * c + qy * s, y = -qx * s + qy * c;
                if (flipX) x = -x;
                if (flipY) y = -y;
                // Pixel i has its middle at i + .5, hence the last -.5. A source 2 wide drawn 4
                // wide gives u = -.25 for output pixel 0: u0 is -1, fu is .75, and source pixel 0
                // gets weight .75.
                const float u = x / scaleX + static_cast<float>(w) * .5f - .5f;
                const float v = y / scaleY + static_cast<float>(h) * .5f - .5f;
                const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
                const float fu = u - static_cast<float>(u0), fv = v - static_cast<float>(v0);
                float alpha = 0.f, r = 0.f, g = 0.f, b = 0.f;
                // Bit 0 of k picks the right neighbour and bit 1 the lower one. Neighbours outside
                // the source add nothing, as if transparent, which softens the edges.
                for (int k = 0; k < 4; ++k) {
                    const int uu = u0 + (k & 1), vv = v0 + (k >> 1);
                    const float weight = ((k & 1) ? fu : 1.f - fu) * ((k >> 1) ? fv : 1.f - fv);
                    if (uu < 0 || vv < 0 || uu >= w || vv >= h || weight <= 0.f) continue;
                    const Uint32 p = sp[vv * sPitch + uu];
                    const float covered = static_cast<float>(p >> 24) / 255.f * weight;
                    alpha += covered;
                    r += static_cast<float>((p >> 16) & 255u) * covered;
                    g += static_cast<float>((p >> 8) & 255u) * covered;
                    b += static_cast<float>(p & 255u) * covered;
                }
                Uint32 o = 0;
                if (alpha > 0.f) {
                    auto channel = [](float value) {
                        return static_cast<Uint32>(std::clamp(std::lround(value), 0L, 255L));
                    };
                    // Colours were summed times their coverage, so dividing by alpha restores
                    // them. Opaque red at weight .5 beside a transparent pixel gives alpha 128 and
                    // red still 255.
                    o = channel(alpha * 255.f) << 24 | channel(r / alpha) << 16 | channel(g / alpha) << 8 |
                        channel(b / alpha);
                }
                dp[j * dPitch + i] = o;
            }
        SDL_UnlockSurface(src);
    }
    // Only the converted copy is freed; the source stays the caller's. This also runs when the
    // output surface could not be made.
    if (src != source) SDL_FreeSurface(src);
    return out;
}

int SizedSprites::StepOf(float clockwiseDegrees) {
    const float turns = clockwiseDegrees / 360.f;
    // Subtracting the floor brings negative angles into 0 to 1: -90 becomes .75 of a turn, step
    // 96. An angle of 359 rounds to 128, which the remainder below brings back to step 0.
    const long step = std::lround((turns - std::floor(turns)) * Steps);
    return static_cast<int>(step % Steps);
}

const SizedSprites::Sized* SizedSprites::Get(SDL_Surface* source, int width, int height, int step, bool flipX,
                                             bool flipY) {
    if (!source || width <= 0 || height <= 0) return nullptr;
    const auto key =
        std::make_tuple(static_cast<const SDL_Surface*>(source), width, height, step, (flipX ? 1 : 0) | (flipY ? 2 : 0));
    if (const auto it = _made.find(key); it != _made.end()) return it->second.texture ? &it->second : nullptr;
    if (_budget <= 0) return nullptr;
    --_budget;
    // Twice the area is about what a square turned 45 degrees takes; the real size is added after
    // the copy is made. Clearing here ends the pointers returned by earlier calls, so use one
    // before asking for the next.
    if (_pixels + static_cast<std::int64_t>(width) * height * 2 > _maxPixels) Clear();
    Sized made;
    if (SDL_Surface* sized = SizeSurface(source, width, height, static_cast<float>(step) * 360.f / Steps, flipX, flipY)) {
        made.texture = SDL_CreateTextureFromSurface(_renderer, sized);
        made.width = sized->w;
        made.height = sized->h;
        SDL_FreeSurface(sized);
        if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    }
    _pixels += static_cast<std::int64_t>(std::max(made.width, 1)) * std::max(made.height, 1);
    // A copy that could not be made is remembered too, so it is not tried every frame.
    const Sized& kept = _made.emplace(key, made).first->second;
    return kept.texture ? &kept : nullptr;
}

// SDL_DestroyRenderer frees its textures as well, so this, and the destructor that calls it, must
// run while the renderer is still alive.
void SizedSprites::Clear() {
    for (auto& [key, sized] : _made)
        if (sized.texture) SDL_DestroyTexture(sized.texture);
    _made.clear();
    _pixels = 0;
}

}  // namespace Engine::Sdl

/*
 * Draws strings from cached white textures that are tinted at each draw, so one entry serves all
 * colours. Draw makes a missing entry with fonts from FontFor and stamps it with the frame number.
 * EndFrame raises that number and drops entries left undrawn too long, so it belongs once at the
 * end of each frame. Measure does not touch the entries, and fonts stay open until the destructor.
 */
#include "Engine/Render/Sdl/TextCache.h"

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Render/Sdl/Fonts.h"
#include "Engine/Render/Sdl/ShapeDraw.h"

namespace Engine::Sdl {

namespace {
// About two seconds at 60 frames a second.
constexpr unsigned long long EvictAfterFrames = 120;
}

TextCache::TextCache(SDL_Renderer* renderer) : _renderer(renderer) {
    // A height of 117 at 100 points gives 1.17 pixels per point. If the font cannot be opened, the
    // member's default stays.
    if (TTF_Font* probe = FontFor(100, 0)) _heightPerPoint = static_cast<float>(TTF_FontHeight(probe)) / 100.f;
}

TextCache::~TextCache() {
    for (auto& [k, e] : _entries) {
        if (e.fill) SDL_DestroyTexture(e.fill);
        if (e.outline) SDL_DestroyTexture(e.outline);
    }
    for (auto& [k, f] : _fonts)
        if (f) TTF_CloseFont(f);
}

// Null is remembered too, so a font that failed to open is not tried again. The outline is a
// setting of the font itself, so each outline width gets its own opened font.
TTF_Font* TextCache::FontFor(int pointSize, int outline) {
    auto key = std::make_pair(pointSize, outline);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    TTF_Font* f = EnsureLibraries() ? TTF_OpenFont(TextFontPath().c_str(), pointSize) : nullptr;
    if (!f && !_reported) {
        Log::Error("Text font cannot be opened: " + TextFontPath() + " (" + TTF_GetError() + ")");
        _reported = true;
    }
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    _fonts[key] = f;
    return f;
}

// With 1.17 pixels per point, 64 pixels gives 54.7, rounded to 55 points.
int TextCache::PointSizeFor(float pixelSize) const {
    return std::clamp(static_cast<int>(std::lround(pixelSize / _heightPerPoint)), 4, 400);
}

Vector2 TextCache::Measure(std::string_view utf8, float pixelSize) {
    // Empty text has no width but keeps its line height.
    if (utf8.empty() || pixelSize <= 0.f) return {0.f, pixelSize > 0.f ? pixelSize : 0.f};
    // Measured at a fixed large size and scaled, so layout does not depend on the window.
    const float ref = 64.f;
    TTF_Font* f = FontFor(PointSizeFor(ref), 0);
    // Without a font the width is guessed at .55 of the height for each byte: 10 bytes at 20
    // pixels give 110.
    if (!f) return {utf8.size() * pixelSize * .55f, pixelSize};
    int w = 0, h = 0;
    TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h);
    // A string 320 wide at the reference size measures 80 at 16 pixels.
    float k = pixelSize / ref;
    return {static_cast<float>(w) * k, pixelSize};
}

void TextCache::Draw(std::string_view utf8, Vector2 topLeft, float pixelSize, float detail, Color color, float outline,
                     Color outlineColor) {
    if (utf8.empty() || pixelSize <= 0.f || color.a <= 0.f) return;
    const int pt = PointSizeFor(pixelSize * detail);
    // At least one pixel, so a thin outline does not vanish at low detail.
    const int outPx = outline > 0.f ? std::max(1, static_cast<int>(std::lround(outline * detail))) : 0;
    auto key = std::make_tuple(std::string(utf8), pt, outPx);
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        Entry e;
        std::string s(utf8);
        // On failure the texture stays null and the entry is stored all the same, so the string is
        // not rendered again until the entry is evicted.
        auto make = [&](TTF_Font* font, SDL_Texture*& tex, int& w, int& h) {
            if (!font) return;
            SDL_Surface* surf = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
            if (!surf) return;
            tex = SDL_CreateTextureFromSurface(_renderer, surf);
            w = surf->w;
            h = surf->h;
            SDL_FreeSurface(surf);
            if (tex) {
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            }
        };
        make(FontFor(pt, 0), e.fill, e.fillW, e.fillH);
        if (outPx > 0) make(FontFor(pt, outPx), e.outline, e.outW, e.outH);
        it = _entries.emplace(std::move(key), e).first;
    }
    Entry& e = it->second;
    e.lastUsed = _frame;
    if (!e.fill) return;
    // Texture pixels are output pixels; the destination is in logical pixels.
    const float k = 1.f / detail;
    // Centre the line box vertically on the requested line height.
    const float fillH = static_cast<float>(e.fillH) * k;
    const float y = topLeft.y + (pixelSize - fillH) * .5f;
    if (e.outline && outlineColor.a > 0.f) {
        SDL_Color oc = ToSdl(outlineColor);
        SDL_SetTextureColorMod(e.outline, oc.r, oc.g, oc.b);
        // The outline fades with the text: its alpha 255 with text at half alpha becomes 127.
        SDL_SetTextureAlphaMod(e.outline, static_cast<Uint8>(oc.a * color.a));
        // The outlined image is larger by outPx on each side, so it starts that much further left
        // and up to line up with the fill. With outPx 2 and detail 2 that is one logical pixel.
        SDL_FRect d{topLeft.x - outPx * k, y - outPx * k, e.outW * k, e.outH * k};
        SDL_RenderCopyF(_renderer, e.outline, nullptr, &d);
    }
    SDL_Color fc = ToSdl(color);
    // The texture is shared by draws in different colours, so the tint is set each time.
    SDL_SetTextureColorMod(e.fill, fc.r, fc.g, fc.b);
    SDL_SetTextureAlphaMod(e.fill, fc.a);
    SDL_FRect d{topLeft.x, y, e.fillW * k, fillH};
    SDL_RenderCopyF(_renderer, e.fill, nullptr, &d);
}

void TextCache::EndFrame() {
    ++_frame;
    for (auto it = _entries.begin(); it != _entries.end();) {
        // An entry last drawn in frame 10 goes when the number reaches 131.
        if (_frame - it->second.lastUsed > EvictAfterFrames) {
            if (it->second.fill) SDL_DestroyTexture(it->second.fill);
            if (it->second.outline) SDL_DestroyTexture(it->second.outline);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine::Sdl

/*
 * Draws a sprite definition into a new surface. Bake starts at depth 0, BakeAny picks the method
 * for the kind of definition, and BakeComposition calls BakeAny again for its parts, one level
 * deeper. A baker returns null when it fails, and a placeholder takes its place: for the whole
 * sprite in Bake, for just the one part in a composition. The emoji font is opened once in the
 * constructor and shared by all emoji baked here.
 */
#include "Engine/Render/Sdl/SpriteBaker.h"

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Render/Sdl/Fonts.h"
#include "Engine/Render/Sdl/ShapeDraw.h"

namespace Engine::Sdl {

namespace {
// SDL zeroes the pixels of a new surface, so it starts fully transparent and needs no clearing.
// Sizes below 1 are raised to 1.
SDL_Surface* NewSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
}
// The outermost sprite is depth 0, so a composition at depth 9 returns null and its parent draws a
// placeholder there. This ends the recursion even when definitions refer to each other in a loop.
constexpr int MaxCompositionDepth = 8;
}  // namespace

SpriteBaker::SpriteBaker() {
    // On failure the font stays null, and BakeEmoji reports it at the first emoji asked for.
    if (!EnsureLibraries()) return;
    _emoji = TTF_OpenFont(EmojiFontPath().c_str(), EmojiPointSize);
}

SpriteBaker::~SpriteBaker() {
    if (_emoji) TTF_CloseFont(_emoji);
}

SDL_Surface* SpriteBaker::Placeholder() {
    // Magenta with a dark border: impossible to miss, never mistaken for art.
    SDL_Surface* s = NewSurface(64, 64);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 60, 0, 60, 255));
    SDL_Rect inner{6, 6, 52, 52};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 255, 0, 200, 255));
    return s;
}

SDL_Surface* SpriteBaker::Bake(const SpriteDef& def) {
    SDL_Surface* s = BakeAny(def, 0);
    return s ? s : Placeholder();
}

// A definition that is none of the three kinds gives null, which the callers turn into a
// placeholder.
SDL_Surface* SpriteBaker::BakeAny(const SpriteDef& def, int depth) {
    if (def.IsComposition()) return BakeComposition(def, depth);
    if (def.IsShape()) return BakeShape(def);
    if (def.IsEmoji()) return BakeEmoji(def.emoji);
    return nullptr;
}

SDL_Surface* SpriteBaker::BakeEmoji(const std::string& utf8) {
    if (!_emoji) {
        // Logged once for each baker, as every later emoji would fail for the same reason.
        if (!_fontReported) Log::Error("Emoji font cannot be opened: " + EmojiFontPath() + " (" + TTF_GetError() + ")");
        _fontReported = true;
        return nullptr;
    }
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(_emoji, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyph) {
        Log::Warning("Emoji \"" + utf8 + "\" cannot be rendered: " + TTF_GetError());
        return nullptr;
    }
    SDL_Surface* out = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyph);
    return out;
}

SDL_Surface* SpriteBaker::BakeShape(const SpriteDef& def) {
    // Rounded up so a fractional size is not cut off: 10.2 gets 11 pixels, while the drawing below
    // still uses 10.2.
    const int w = static_cast<int>(std::ceil(def.size.x)), h = static_cast<int>(std::ceil(def.size.y));
    SDL_Surface* s = NewSurface(w, h);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Keep a pixel free on each side for the feathered rim.
    const float f = 1.f;
    ScreenRect box{f, f, def.size.x - 2 * f, def.size.y - 2 * f};
    // An outline with zero alpha counts as none, whatever its width, and the fill then takes the
    // whole box. With size 64 and an outline of 4, the box is 62 wide from 1 and the inner one 54
    // wide from 5.
    const float ow = def.outline.a > 0.f ? def.outlineWidth : 0.f;
    ScreenRect inner{box.x + ow, box.y + ow, box.w - 2 * ow, box.h - 2 * ow};
    // A second fill with zero alpha counts as unset, so both colours are the same and no gradient
    // shows.
    Color bottom = def.fill2.a > 0.f ? def.fill2 : def.fill;
    SDL_FPoint centre{def.size.x * .5f, def.size.y * .5f};
    switch (def.shape) {
        case SpriteShape::RoundedRect:
            // The outline is a full shape drawn first; the smaller fill covers its middle and
            // leaves a ring. Taking the outline's width off the radius keeps both corners around
            // the same centre: 12 with an outline of 4 gives 8.
            if (ow > 0.f) Sdl::FillRoundedRect(r, box, def.radius, def.outline, def.outline, f);
            Sdl::FillRoundedRect(r, inner, std::max(0.f, def.radius - ow), def.fill, bottom, ow > 0.f ? .8f : f);
            break;
        case SpriteShape::Circle:
        case SpriteShape::Ellipse:
            if (ow > 0.f) Sdl::FillEllipse(r, centre, box.w * .5f, box.h * .5f, def.outline, def.outline, f);
            Sdl::FillEllipse(r, centre, inner.w * .5f, inner.h * .5f, def.fill, bottom, ow > 0.f ? .8f : f);
            break;
        case SpriteShape::Shadow:  // soft: full colour at the centre fading to nothing at the rim
            Sdl::FillEllipse(r, centre, box.w * .5f, box.h * .5f, def.fill,
                             Color{def.fill.r, def.fill.g, def.fill.b, 0.f}, 0.f);
            break;
        case SpriteShape::Triangle:
            Sdl::FillTriangle(r, box, def.fill, bottom);
            break;
        case SpriteShape::None:
            break;
    }
    // The renderer can hold draws back until it presents, so this comes before destroying it. The
    // surface is not the renderer's and stays valid after it.
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    return s;
}

SDL_Surface* SpriteBaker::BakeComposition(const SpriteDef& def, int depth) {
    if (depth > MaxCompositionDepth) return nullptr;
    const int w = static_cast<int>(std::ceil(def.size.x)), h = static_cast<int>(std::ceil(def.size.y));
    SDL_Surface* s = NewSurface(w, h);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // Parts are drawn in list order, so later ones cover earlier ones.
    for (const SpritePart& part : def.parts) {
        const SpriteDef* pd = part.inlineDef ? part.inlineDef.get() : SpriteCatalog::Current().Find(part.sprite);
        SDL_Surface* ps = pd ? BakeAny(*pd, depth + 1) : nullptr;
        if (!ps) ps = Placeholder();
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, ps);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            SDL_Color tint = ToSdl(part.tint);
            SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(t, tint.a);
            const float pw = static_cast<float>(ps->w) * std::fabs(part.scale.x);
            const float ph = static_cast<float>(ps->h) * std::fabs(part.scale.y);
            // Offsets go from the middle of the composition to the middle of the part, with y up,
            // while the surface has y down. In a 100 by 100 sprite a 20 by 20 part at offset (10,
            // 30) lands at x 50, y 10.
            SDL_FRect dst{def.size.x * .5f + part.offset.x - pw * .5f, def.size.y * .5f - part.offset.y - ph * .5f, pw,
                          ph};
            // The size above uses the absolute scale, so a negative scale is passed on as a flip.
            int flip = (part.scale.x < 0.f ? SDL_FLIP_HORIZONTAL : 0) | (part.scale.y < 0.f ? SDL_FLIP_VERTICAL : 0);
            // SDL turns clockwise for positive angles, so the minus makes a positive rotation
            // counter-clockwise.
            SDL_RenderCopyExF(r, t, nullptr, &dst, -part.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
            SDL_DestroyTexture(t);
        }
        SDL_FreeSurface(ps);
    }
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    return s;
}

}  // namespace Engine::Sdl

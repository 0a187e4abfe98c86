#pragma once
// Turns sprite definitions into pixels once: emoji through the colour font, shapes and
// compositions through a software renderer drawing on a transparent surface.
#include <map>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

#include "Engine/Render/SpriteCatalog.h"

namespace Engine::Sdl {

class SpriteBaker {
public:
    SpriteBaker();
    ~SpriteBaker();
    SpriteBaker(const SpriteBaker&) = delete;
    SpriteBaker& operator=(const SpriteBaker&) = delete;

    // A new ARGB8888 surface the caller owns; a visible placeholder when baking fails.
    SDL_Surface* Bake(const SpriteDef& def);
    static SDL_Surface* Placeholder();

private:
    SDL_Surface* BakeEmoji(const std::string& utf8);
    SDL_Surface* BakeShape(const SpriteDef& def);
    SDL_Surface* BakeComposition(const SpriteDef& def, int depth);
    SDL_Surface* BakeAny(const SpriteDef& def, int depth);

    TTF_Font* _emoji = nullptr;
    bool _fontReported = false;
};

}  // namespace Engine::Sdl

#pragma once
// The renderer's SDL state, shared by the renderer's own files and the platform window.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sdl/BakeCache.h"
#include "Engine/Render/Sdl/ShapeCache.h"
#include "Engine/Render/Sdl/SpriteBaker.h"
#include "Engine/Render/Sdl/TextCache.h"
#include "Engine/Render/Sdl/SizedSprites.h"

namespace Engine {

struct Renderer::Impl {
    struct BakedSprite {
        SDL_Texture* texture = nullptr;  // made when the sprite is first drawn
        SDL_Surface* surface = nullptr;  // kept for pixel reads and rebuilding
        Vector2 size;
    };

    ~Impl();

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;  // offscreen only
    bool offscreen = false;
    bool suspended = false;
    std::unique_ptr<Sdl::SpriteBaker> baker;    // made when a sprite must really be drawn
    std::unique_ptr<Sdl::BakeCache> bakeCache;  // none: bake every start
    bool spritesFromCache = false;
    std::unique_ptr<Sdl::TextCache> text;
    std::unique_ptr<Sdl::ShapeCache> shapes;  // panels, outlines and dots drawn every frame
    std::unique_ptr<Sdl::SizedSprites> sized;  // software renderers only
    std::map<std::string, BakedSprite, std::less<>> sprites;
    BakedSprite placeholder;
    std::set<std::string, std::less<>> reportedMissing;
    const SpriteCatalog* bakedCatalog = nullptr;  // the catalog baked, and its generation then
    int bakedGeneration = -1;
    std::vector<SDL_Rect> clips;
    float drawMs = 0.f;     // building the frame, its commands run
    float presentMs = 0.f;  // handing it to the display, waiting for the refresh included
    int drawnItems = 0;
    unsigned long long framesDrawn = 0;

    const BakedSprite* Find(std::string_view name);
    float Detail() const;  // output pixels per logical pixel
    void ApplyClip();
};

}  // namespace Engine

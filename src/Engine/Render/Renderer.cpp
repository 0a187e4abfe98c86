/*
 * Sets up SDL drawing for a window or an off-screen surface, turns the current sprite catalog into
 * drawable images and reads pixels back out. Both factories fill an Impl step by step and pass it
 * to the constructor only once it holds an SDL renderer; the constructor then sets the logical
 * size, creates the text and shape caches and bakes the sprites. A baked sprite keeps its surface
 * in memory and gets its texture on the first lookup. Baking starts over when the catalog object
 * or its generation changes, which frees every earlier sprite.
 */
#include "Engine/Render/Renderer.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Render/Sdl/Fonts.h"
#include "Engine/Render/Sdl/RendererImpl.h"
#include "Engine/Render/Sdl/ShapeDraw.h"

namespace Engine {

namespace {
// Leaves the entry blank, so freeing it twice does no harm. Must run while the SDL renderer is
// alive, because the textures belong to it.
void FreeBaked(Renderer::Impl::BakedSprite& b) {
    if (b.texture) SDL_DestroyTexture(b.texture);
    if (b.surface) SDL_FreeSurface(b.surface);
    b = {};
}

// On failure the texture stays null and Find tries again at the next lookup. The surface is kept
// either way: SpritePixels reads from it.
void MakeTexture(SDL_Renderer* r, Renderer::Impl::BakedSprite& b) {
    b.texture = SDL_CreateTextureFromSurface(r, b.surface);
    if (b.texture) {
        SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(b.texture, SDL_ScaleModeLinear);
    }
}

// The texture waits for the sprite's first draw: a scene rarely shows every sprite.
Renderer::Impl::BakedSprite Baked(SDL_Surface* s) {
    Renderer::Impl::BakedSprite b;
    // The entry owns the surface from here on and FreeBaked releases it. `s` must not be null, as
    // its size is read straight away.
    b.surface = s;
    b.size = {static_cast<float>(s->w), static_cast<float>(s->h)};
    return b;
}
}  // namespace

// Packs the pixel as 0xRRGGBBAA, so opaque red is 0xFF0000FF; a point outside the image gives 0,
// fully transparent. In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
uint32_t PixelImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The order matters: caches and textures go before the renderer they were made with, and the
// renderer before the surface or window it draws to. The null checks are needed because a factory
// that fails halfway destroys a partly filled Impl.
Renderer::Impl::~Impl() {
    text.reset();
    shapes.reset();
    sized.reset();
    for (auto& [n, b] : sprites) FreeBaked(b);
    FreeBaked(placeholder);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    if (window) SDL_DestroyWindow(window);
}

// Never returns null: an unknown name gets the placeholder. The pointer must not be kept across
// BakeSprites, which may free and clear the entries.
const Renderer::Impl::BakedSprite* Renderer::Impl::Find(std::string_view name) {
    auto it = sprites.find(name);
    if (it != sprites.end()) {
        if (!it->second.texture && it->second.surface) MakeTexture(renderer, it->second);
        return &it->second;
    }
    // One warning per name, not one per frame; a new bake empties the set, so a name still missing
    // is reported again.
    if (!reportedMissing.contains(name)) {
        reportedMissing.emplace(name);
        Log::Warning("Unknown sprite \"" + std::string(name) + "\"");
    }
    return &placeholder;
}

// Output pixels per logical pixel: a 1440 x 2560 output gives 2, a 360 x 1280 one gives min(0.5,
// 1) = 0.5. The floor of 0.25 keeps the result above zero when the size query fails and leaves 0 x
// 0.
float Renderer::Impl::Detail() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    Engine::Letterbox lb{{LogicalWidth, LogicalHeight}, {static_cast<float>(w), static_cast<float>(h)}};
    return std::max(lb.Scale(), .25f);
}

// SDL holds one clip rectangle at a time, so only the innermost is applied; outer ones are not
// intersected here. Call it after each change to the stack.
void Renderer::Impl::ApplyClip() {
    if (clips.empty())
        SDL_RenderSetClipRect(renderer, nullptr);
    else
        SDL_RenderSetClipRect(renderer, &clips.back());
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {
    SDL_SetRenderDrawBlendMode(_impl->renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetLogicalSize(_impl->renderer, static_cast<int>(LogicalWidth), static_cast<int>(LogicalHeight));
    _impl->text = std::make_unique<Sdl::TextCache>(_impl->renderer);
    _impl->shapes = std::make_unique<Sdl::ShapeCache>(_impl->renderer);
    _impl->placeholder = Baked(Sdl::SpriteBaker::Placeholder());
    // Made at once because Find returns the placeholder without creating a texture for it.
    MakeTexture(_impl->renderer, _impl->placeholder);
    BakeSprites();
}

Renderer::~Renderer() = default;

// An XDG variable that is set but empty counts as unset. With no usable variable the path is
// empty, which the factories take as no cache on disk.
std::filesystem::path Renderer::DefaultSpriteCacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "CanneryVillage";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".cache" / "CanneryVillage";
    return {};
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height, const std::filesystem::path& spriteCache) {
    if (!Sdl::EnsureLibraries()) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->offscreen = true;
    if (!spriteCache.empty()) impl->bakeCache = std::make_unique<Sdl::BakeCache>(spriteCache);
    impl->target =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws straight into `target`, so the surface has to outlive it.
    if (impl->target) impl->renderer = SDL_CreateSoftwareRenderer(impl->target);
    if (!impl->renderer) {
        Log::Error(std::string("Offscreen renderer cannot be created: ") + SDL_GetError());
        return nullptr;
    }
    impl->sized = std::make_unique<Sdl::SizedSprites>(impl->renderer);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::CreateWindowed(const WindowSettings& settings) {
    if (!Sdl::EnsureLibraries()) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("No display for a window: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before any are made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    auto impl = std::make_unique<Impl>();
    if (!settings.spriteCache.empty()) impl->bakeCache = std::make_unique<Sdl::BakeCache>(settings.spriteCache);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height, flags);
    if (!impl->window) {
        Log::Error(std::string("Window cannot be created: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (settings.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    impl->renderer = SDL_CreateRenderer(impl->window, -1, rflags);
    if (!impl->renderer) {
        Log::Warning(std::string("No accelerated renderer, using the software one: ") + SDL_GetError());
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->renderer) {
        Log::Error(std::string("Renderer cannot be created: ") + SDL_GetError());
        return nullptr;
    }
    // Asks the renderer actually obtained, since SDL may have ended up with a software one. Sized
    // copies are kept for software drawing only.
    if (SDL_RendererInfo info; SDL_GetRendererInfo(impl->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        impl->sized = std::make_unique<Sdl::SizedSprites>(impl->renderer);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::BakeSprites() {
    const SpriteCatalog& catalog = SpriteCatalog::Current();
    // Both are compared because two catalogs, one per world, can have the same generation number.
    // When nothing changed the call costs almost nothing.
    if (_impl->bakedCatalog == &catalog && _impl->bakedGeneration == catalog.Generation()) return;
    // Sized copies are keyed by the surfaces about to go.
    if (_impl->sized) _impl->sized->Clear();
    for (auto& [n, b] : _impl->sprites) FreeBaked(b);
    _impl->sprites.clear();
    _impl->reportedMissing.clear();
    // The two lists stay parallel: names[i] is described by defs[i], which the bake loop relies
    // on.
    std::vector<std::string> names;
    std::vector<const SpriteDef*> defs;
    for (const std::string& name : catalog.Names())
        if (const SpriteDef* def = catalog.Find(name)) {
            names.push_back(name);
            defs.push_back(def);
        }
    std::map<std::string, SDL_Surface*, std::less<>> baked;
    uint64_t key = 0;
    if (_impl->bakeCache && !names.empty()) {
        // Load and Save must use the same key, built from the definitions and the emoji font path,
        // so that a change in either selects another cache entry.
        key = Sdl::BakeCache::KeyFor(defs, Sdl::EmojiFontPath());
        baked = _impl->bakeCache->Load(key, names);
    }
    // An empty result means a cache miss, and everything is baked anew. An empty catalog also
    // counts as not from the cache.
    _impl->spritesFromCache = !baked.empty();
    if (baked.empty() && !names.empty()) {
        if (!_impl->baker) _impl->baker = std::make_unique<Sdl::SpriteBaker>();
        for (size_t i = 0; i < names.size(); ++i) baked.emplace(names[i], _impl->baker->Bake(*defs[i]));
        if (_impl->bakeCache) _impl->bakeCache->Save(key, baked);
    }
    // Ownership of the surfaces passes to `sprites` here, after Save has read them.
    for (auto& [name, surface] : baked) _impl->sprites.emplace(name, Baked(surface));
    _impl->bakedCatalog = &catalog;
    _impl->bakedGeneration = catalog.Generation();
}

bool Renderer::SpritesFromCache() const { return _impl->spritesFromCache; }

size_t Renderer::BakedSpriteCount() const { return _impl->sprites.size(); }
size_t Renderer::BakedShapeCount() const { return _impl->shapes->BakeCount(); }
float Renderer::LastDrawMilliseconds() const { return _impl->drawMs; }
float Renderer::LastPresentMilliseconds() const { return _impl->presentMs; }
int Renderer::LastDrawnWorldItems() const { return _impl->drawnItems; }
bool Renderer::Offscreen() const { return _impl->offscreen; }
void Renderer::SetSuspended(bool s) { _impl->suspended = s; }
bool Renderer::Suspended() const { return _impl->suspended; }
void* Renderer::NativeWindow() const { return _impl->window; }

// Measured in window units when there is a window, while Detail uses output pixels. On a high-DPI
// screen a 720 x 1280 window may have a 1440 x 2560 output: the scale here is 1, and Detail gives
// 2.
Engine::Letterbox Renderer::Letterbox() const {
    int w = 0, h = 0;
    if (_impl->window)
        SDL_GetWindowSize(_impl->window, &w, &h);
    else
        SDL_GetRendererOutputSize(_impl->renderer, &w, &h);
    return Engine::Letterbox{{LogicalWidth, LogicalHeight}, {static_cast<float>(w), static_cast<float>(h)}};
}

void Renderer::ToggleFullscreen() {
    if (!_impl->window) return;
    bool full = (SDL_GetWindowFlags(_impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(_impl->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Bakes first, so a catalog changed since the last frame is seen. An unknown name gives an empty
// image, with no placeholder and no warning.
PixelImage Renderer::SpritePixels(std::string_view name) {
    BakeSprites();
    auto it = _impl->sprites.find(name);
    PixelImage img;
    if (it == _impl->sprites.end() || !it->second.surface) return img;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(it->second.surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return img;
    img.width = s->w;
    img.height = s->h;
    img.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
    // Copied row by row because SDL may pad rows, making `pitch` larger than width * 4, while the
    // image is tightly packed.
    for (int y = 0; y < s->h; ++y)
        SDL_memcpy(&img.rgba[static_cast<size_t>(y) * s->w * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                   static_cast<size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return img;
}

PixelImage Renderer::CaptureFrame() {
    PixelImage img;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_impl->renderer, &w, &h);
    if (w <= 0 || h <= 0) return img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    // Read the whole output, bars included, whatever the logical size says.
    SDL_Rect vp;
    SDL_RenderGetViewport(_impl->renderer, &vp);
    SDL_RenderSetLogicalSize(_impl->renderer, 0, 0);
    SDL_RenderSetViewport(_impl->renderer, nullptr);
    if (SDL_RenderReadPixels(_impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) {
        Log::Error(std::string("Frame cannot be read: ") + SDL_GetError());
        img = {};
    }
    // Also runs after a failed read, so later frames keep the logical scaling.
    SDL_RenderSetLogicalSize(_impl->renderer, static_cast<int>(LogicalWidth), static_cast<int>(LogicalHeight));
    return img;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    PixelImage img = CaptureFrame();
    if (img.Empty()) return false;
    // The surface borrows the pixels of `img` and does not free them, so `img` must live until the
    // surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32, img.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    // Encoded in memory first (room for the pixels uncompressed, their filter bytes and the
    // chunks around them), then written with every write and the close checked: a full disk
    // fails the screenshot instead of leaving a cut-off image that passed for written.
    std::vector<uint8_t> png(img.rgba.size() + static_cast<size_t>(img.height) * 2 + img.rgba.size() / 64 + 65536);
    SDL_RWops* memory = s ? SDL_RWFromMem(png.data(), static_cast<int>(png.size())) : nullptr;
    // The 0 keeps the stream open after saving, so its position can still be read as the length of
    // the PNG.
    const bool encoded = memory && IMG_SavePNG_RW(s, memory, 0) == 0;
    const Sint64 size = memory ? SDL_RWtell(memory) : -1;
    if (memory) SDL_RWclose(memory);
    if (s) SDL_FreeSurface(s);
    if (!encoded || size <= 0) {
        Log::Error("Screenshot cannot be encoded: " + std::string(IMG_GetError()));
        return false;
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool ok = out && std::fwrite(png.data(), 1, static_cast<size_t>(size), out) == static_cast<size_t>(size);
    ok = ok && std::fflush(out) == 0;
    // Saved now because fclose may overwrite errno.
    const int writeError = errno;
    if (out && std::fclose(out) != 0) ok = false;
    if (!ok) {
        Log::Error("Screenshot cannot be written to " + path + ": " + std::strerror(out ? writeError : errno));
        // Only a file that was opened is removed; a path that could not be opened is left alone.
        if (out) std::remove(path.c_str());  // no part of an image is left to pass for it
    }
    return ok;
}

}  // namespace Engine

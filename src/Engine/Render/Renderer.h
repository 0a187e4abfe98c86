#pragma once
// Draws the frame: the world under the main camera (sorted sprites, texts, bars, particles),
// the debug lines, then every screen layer (canvas, joystick, overlay). Two backends share
// all drawing code: a window with an accelerated renderer (software fallback), and an
// offscreen image drawn by the software renderer, which needs no display at all.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/EngineSystem.h"
#include "Engine/Render/DrawContext.h"
#include "Engine/Render/Letterbox.h"

namespace Engine {

struct WindowSettings {
    std::string title = "Cannery Village";
    int width = 450;  // initial window size in screen units; the layout letterboxes into it
    int height = 800;
    bool vsync = true;
    bool fullscreen = false;
    // Where baked sprites are kept between runs; empty: bake them at every start.
    std::filesystem::path spriteCache;
};

// Pixels of a frame or a baked sprite, RGBA bytes, row by row.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool Empty() const { return width <= 0 || height <= 0; }
    uint32_t Pixel(int x, int y) const;  // 0xRRGGBBAA
};

class Renderer : public EngineSystem, public IDrawContext {
public:
    // An offscreen frame of the given pixel size, showing the whole 720 x 1280 layout; baked
    // sprites are kept in `spriteCache` when one is given. Returns null (with a log line) only
    // when SDL itself cannot start.
    static std::unique_ptr<Renderer> CreateOffscreen(int width = 720, int height = 1280,
                                                     const std::filesystem::path& spriteCache = {});
    // The user's cache folder for baked sprites (XDG_CACHE_HOME, else ~/.cache); empty when
    // there is none.
    static std::filesystem::path DefaultSpriteCacheFolder();
    // A resizable, high-DPI window; null with a log line when there is no display.
    static std::unique_ptr<Renderer> CreateWindowed(const WindowSettings& settings = {});

    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void OnRender() override;
    // Draws one whole frame and presents it (the window) or keeps it (offscreen).
    void RenderFrame();
    // Writes the last frame as PNG. Returns false with a log line on failure.
    bool SaveScreenshot(const std::string& path);
    PixelImage CaptureFrame();

    bool Offscreen() const;
    // A minimised or hidden window draws nothing.
    void SetSuspended(bool suspended);
    bool Suspended() const;
    Engine::Letterbox Letterbox() const;  // layout placement in the window (points) or the image (pixels)
    void* NativeWindow() const;           // the SDL window for the platform layer; null offscreen
    void ToggleFullscreen();

    // Bakes again when the sprite catalog changed (also done at the start of each frame),
    // reading the sprite cache when it holds this very catalog.
    void BakeSprites();
    bool SpritesFromCache() const;  // the last bake was read from the sprite cache
    PixelImage SpritePixels(std::string_view name);
    size_t BakedSpriteCount() const;
    // Panel, outline and dot shapes baked so far (each radius and outline width once).
    size_t BakedShapeCount() const;
    // Frame figures for the debug overlay: drawing the last frame, and presenting it (which
    // waits for the display's refresh when vsync is on).
    float LastDrawMilliseconds() const;
    float LastPresentMilliseconds() const;
    int LastDrawnWorldItems() const;

    // IDrawContext, in logical pixels.
    Vector2 LogicalSize() const override { return {LogicalWidth, LogicalHeight}; }
    bool HasSprite(std::string_view name) const override;
    Vector2 SpriteSize(std::string_view name) const override;
    void DrawSprite(std::string_view name, const ScreenRect& dest, Color tint = Color::White(),
                    float rotationDegrees = 0.f, bool flipX = false, bool flipY = false) override;
    void DrawSpriteFilled(std::string_view name, const ScreenRect& dest, Color tint, const FillSettings& fill) override;
    bool DrawSpriteSliced(std::string_view name, const ScreenRect& dest, Color tint, float pixelScale) override;
    void FillRoundedRect(const ScreenRect& r, float radius, Color fill) override;
    void StrokeRoundedRect(const ScreenRect& r, float radius, float thickness, Color color) override;
    void FillCircle(Vector2 center, float radius, Color color) override;
    void DrawLine(Vector2 a, Vector2 b, float thickness, Color color) override;
    Vector2 MeasureText(std::string_view utf8, float pixelSize) override;
    void DrawText(std::string_view utf8, Vector2 topLeft, float pixelSize, Color color, float outlineThickness = 0.f,
                  Color outlineColor = Color::Black()) override;
    void PushClip(const ScreenRect& r) override;
    void PopClip() override;

    // Extras the world drawables use.
    void FillRoundedRectGradient(const ScreenRect& r, float radius, Color top, Color bottom);
    void FillEllipse(Vector2 center, Vector2 radii, Color inner, Color rim);

    struct Impl;

private:
    explicit Renderer(std::unique_ptr<Impl> impl);
    void DrawWorld();
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine

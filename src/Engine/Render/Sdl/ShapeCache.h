#pragma once
// Rounded panels, outlines and dots drawn every frame without triangulating them every frame.
// Each corner radius (and outline width) is baked once per colour into a small texture: its
// four corners, with a one-pixel strip between them. A panel of any size is then nine copies
// of it: corners as baked, the strips stretched along the edges, the middle a plain fill.
// Baked in its colour rather than tinted when drawn, because the software renderer blends a
// tinted copy through its slowest path. Internal to the renderer.
#include <cstdint>
#include <map>
#include <tuple>

#include <SDL.h>

#include "Engine/Core/Math.h"
#include "Engine/Render/DrawContext.h"

namespace Engine::Sdl {

class ShapeCache {
public:
    explicit ShapeCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // `detail` is output pixels per logical pixel: shapes are baked at the output's density,
    // so their rims stay one output pixel soft. The radius is held to half the shorter side.
    void Fill(const ScreenRect& rect, float radius, Color color, float detail);
    void Stroke(const ScreenRect& rect, float radius, float thickness, Color color, float detail);

    // Forgets shapes no frame has used for a while (a window being resized makes new ones).
    void EndFrame();
    size_t Size() const { return _shapes.size(); }
    size_t BakeCount() const { return _bakes; }

private:
    struct Shape {
        SDL_Texture* texture = nullptr;
        int corner = 0;   // pixels of each corner block; the texture is 2 * corner + 1 wide
        int feather = 0;  // pixels of soft rim outside the shape's edge
        unsigned long long lastUsed = 0;
    };
    // Radius and outline width in quarter output pixels (no outline for a fill), and the
    // colour as RGBA bytes.
    using Key = std::tuple<int, int, std::uint32_t>;
    const Shape* Find(Key key);
    void Draw(const Shape& shape, const ScreenRect& rect, Color color, float detail, bool solidMiddle);

    SDL_Renderer* _renderer;
    std::map<Key, Shape> _shapes;
    unsigned long long _frame = 0;
    size_t _bakes = 0;
};

}  // namespace Engine::Sdl

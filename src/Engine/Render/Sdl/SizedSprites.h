#pragma once
// Copies of baked sprites at the size (and turn and flip) they are drawn at, for the software
// renderer. SDL's software renderer blends a sprite drawn at its own pixel size about three
// times faster than one it must scale on the way, and turns a sprite by making a new surface
// on every draw; a copy made once per sprite, size, turn step and flip is then copied pixel
// for pixel. Turns go in steps of 360 / Steps degrees.
#include <cstdint>
#include <map>
#include <tuple>

#include <SDL2/SDL.h>

namespace Engine::Sdl {

// `source` (any pixel format) stretched to `width` x `height`, flipped as asked, then turned
// clockwise on the screen by `clockwiseDegrees` about its middle (as SDL's RenderCopyEx draws
// a texture into a rectangle of that size), into the smallest ARGB8888 surface that holds it.
// Bilinear, weighted by coverage so edges do not darken. Null when SDL cannot make it.
SDL_Surface* SizeSurface(SDL_Surface* source, int width, int height, float clockwiseDegrees, bool flipX, bool flipY);

class SizedSprites {
public:
    static constexpr int Steps = 128;
    // When the copies hold more pixels than this, they are all dropped and made again as drawn
    // (sizes that pass, such as a building growing in, do not pile up).
    static constexpr std::int64_t MaxPixels = 16 << 20;

    struct Sized {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    explicit SizedSprites(SDL_Renderer* renderer, std::int64_t maxPixels = MaxPixels)
        : _renderer(renderer), _maxPixels(maxPixels) {}
    ~SizedSprites() { Clear(); }
    SizedSprites(const SizedSprites&) = delete;
    SizedSprites& operator=(const SizedSprites&) = delete;

    // At most this many copies are made in one frame; sprites beyond them are drawn the slow
    // way until a later frame has made theirs (a first frame would otherwise make them all:
    // 24 cost a start's first frame 11 ms).
    static constexpr int MadePerFrame = 8;

    // The nearest step of a clockwise turn, 0 to Steps - 1.
    static int StepOf(float clockwiseDegrees);
    // The copy of `source` at this size, step and flips, made the first time it is asked for
    // while the frame's budget lasts; null when none can be made (yet).
    const Sized* Get(SDL_Surface* source, int width, int height, int step, bool flipX, bool flipY);
    // A new frame: its budget of copies to make.
    void BeginFrame(int budget = MadePerFrame) { _budget = budget; }
    // Forgets every copy (the sprites were baked again).
    void Clear();
    size_t Count() const { return _made.size(); }

private:
    SDL_Renderer* _renderer;
    std::map<std::tuple<const SDL_Surface*, int, int, int, int>, Sized> _made;
    std::int64_t _maxPixels;
    std::int64_t _pixels = 0;
    int _budget = MadePerFrame;
};

}  // namespace Engine::Sdl

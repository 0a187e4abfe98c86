#pragma once
// Text drawn through SDL_ttf, cached as textures keyed by string, size and outline so a
// label that does not change costs one copy per frame. Entries unused for a while go.
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

#include "Engine/Core/Math.h"

namespace Engine::Sdl {

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `pixelSize` is the line height in logical pixels; `detail` is output pixels per
    // logical pixel, so text stays sharp on large or high-DPI windows.
    Vector2 Measure(std::string_view utf8, float pixelSize);
    void Draw(std::string_view utf8, Vector2 topLeft, float pixelSize, float detail, Color color, float outline,
              Color outlineColor);
    void EndFrame();
    size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        int fillW = 0, fillH = 0, outW = 0, outH = 0;
        unsigned long long lastUsed = 0;
    };
    TTF_Font* FontFor(int pointSize, int outline);
    int PointSizeFor(float pixelSize) const;

    SDL_Renderer* _renderer;
    std::map<std::pair<int, int>, TTF_Font*> _fonts;
    std::map<std::tuple<std::string, int, int>, Entry, std::less<>> _entries;
    unsigned long long _frame = 0;
    float _heightPerPoint = 1.17f;
    bool _reported = false;
};

}  // namespace Engine::Sdl

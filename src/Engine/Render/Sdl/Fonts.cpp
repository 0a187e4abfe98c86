/*
 * Reads each font path from the environment anew on every call, but starts the libraries once, in
 * a static initialiser whose result, good or bad, is what later calls return.
 */
#include "Engine/Render/Sdl/Fonts.h"

#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "Engine/Core/Log.h"

namespace Engine::Sdl {

namespace {
std::string FromEnv(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return v && *v ? std::string(v) : std::string(fallback);
}
}  // namespace

std::string EmojiFontPath() {
    return FromEnv("CANNERY_EMOJI_FONT", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
}
std::string TextFontPath() {
    return FromEnv("CANNERY_TEXT_FONT", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

bool EnsureLibraries() {
    static const bool ok = [] {
        SDL_SetMainReady();
        if (SDL_Init(0) != 0) {
            Log::Error(std::string("SDL could not start: ") + SDL_GetError());
            return false;
        }
        if (TTF_Init() != 0) {
            Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
            return false;
        }
        // Missing PNG support only logs a warning; the result stays true, so it does not promise
        // that PNG files load.
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            Log::Warning(std::string("SDL_image has no PNG support: ") + IMG_GetError());
        return true;
    }();
    return ok;
}

}  // namespace Engine::Sdl

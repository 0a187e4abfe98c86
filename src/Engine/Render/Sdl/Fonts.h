#pragma once
// Where the two fonts come from: the colour emoji font for sprites and a clear sans for
// text. Debian's font packages put them in the standard font folder; the environment
// variables CANNERY_EMOJI_FONT and CANNERY_TEXT_FONT override that.
#include <string>

namespace Engine::Sdl {

std::string EmojiFontPath();
std::string TextFontPath();
// The colour emoji font has one bitmap size; asking for this point size selects it.
inline constexpr int EmojiPointSize = 109;
// Starts SDL (no subsystems), SDL_ttf and SDL_image once per process; false when SDL_ttf fails.
bool EnsureLibraries();

}  // namespace Engine::Sdl

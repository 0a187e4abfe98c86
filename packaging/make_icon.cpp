// Writes the desktop icon from the game's own art: the "app_icon" sprite of the content's
// sprite list, baked the way the game bakes it, saved as a PNG.
//
//   cannery-icon <content folder> <output.png>
//
// Exits 0 when the file was written, 1 with a message otherwise.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteCatalog.h"

namespace {
constexpr const char* kSprite = "app_icon";
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: cannery-icon <content folder> <output.png>\n";
        return 1;
    }
    const std::filesystem::path content = argv[1], output = argv[2];
    Engine::World world;
    std::vector<std::string> errors;
    if (!Engine::SpriteCatalog::Current().LoadFile((content / "sprites.json").string(), errors)) {
        for (const std::string& e : errors) std::cerr << e << "\n";
        return 1;
    }
    auto renderer = Engine::Renderer::CreateOffscreen(64, 64);
    if (!renderer) {
        std::cerr << "cannery-icon: the offscreen renderer could not start\n";
        return 1;
    }
    Engine::PixelImage image = renderer->SpritePixels(kSprite);
    if (image.Empty()) {
        std::cerr << "cannery-icon: no sprite '" << kSprite << "' in " << (content / "sprites.json").string() << "\n";
        return 1;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = surface && IMG_SavePNG(surface, output.string().c_str()) == 0;
    if (!ok) std::cerr << "cannery-icon: could not write " << output.string() << ": " << IMG_GetError() << "\n";
    if (surface) SDL_FreeSurface(surface);
    return ok ? 0 : 1;
}

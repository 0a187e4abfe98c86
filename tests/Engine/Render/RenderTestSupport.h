/*
 * Gives render tests a world, a small sprite catalog and a 360 x 640 offscreen renderer, plus
 * helpers that split a captured pixel into channels. SetUp fills the shared current catalog before
 * it creates the renderer, because the renderer bakes its sprites from that catalog as it starts.
 */
#pragma once
#include <cstdlib>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteCatalog.h"

// A world with a small catalog and an offscreen renderer; no display, no video subsystem.
class OffscreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the renderer is created, so that SDL needs no display; the 1 overrides a
        // value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::vector<std::string> errors;
        // In can_apple the badge's offset (30, -30) counts from the centre with y up, so on the
        // 100 x 100 image it is centred at pixel (80, 80).
        ASSERT_TRUE(Engine::SpriteCatalog::Current().Load(nlohmann::json::parse(R"({
            "apple": {"emoji": "🍎"},
            "cook": {"emoji": "🧑‍🍳"},
            "pad": {"shape": "roundedRect", "size": [64, 48], "radius": 12, "fill": "#2080F0", "outline": "#FFFFFF", "outlineWidth": 4},
            "ball": {"shape": "circle", "size": [40, 40], "fill": "#FF0000"},
            "shadow": {"shape": "shadow", "size": [60, 24], "fill": "#00000080"},
            "can_apple": {"size": [100, 100], "parts": [
                {"sprite": "pad", "offset": [0, 0]},
                {"sprite": "apple", "scale": 0.3, "offset": [30, -30]}]}
        })"),
                                                          errors))
            << (errors.empty() ? "" : errors[0]);
        renderer = Engine::Renderer::CreateOffscreen(360, 640);
        ASSERT_NE(renderer, nullptr);
    }
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    std::unique_ptr<Engine::Renderer> renderer;
};

// Pixels are packed as 0xRRGGBBAA: 0x2080F0FF gives red 0x20, green 0x80, blue 0xF0 and alpha
// 0xFF.
inline uint8_t Alpha(uint32_t rgba) { return rgba & 0xFF; }
inline uint8_t Red(uint32_t rgba) { return rgba >> 24; }
inline uint8_t Green(uint32_t rgba) { return (rgba >> 16) & 0xFF; }
inline uint8_t Blue(uint32_t rgba) { return (rgba >> 8) & 0xFF; }

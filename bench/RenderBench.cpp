// One offscreen frame of a busy village: 500 sprites and 50 world texts under one camera.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteCatalog.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/WorldText.h"

using namespace Engine;

static void BM_OffscreenFrame500Sprites50Texts(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    World world;
    SceneManager& scenes = world.Scenes();
    std::vector<std::string> errors;
    SpriteCatalog::Current().LoadFile(CANNERY_SOURCE_DIR "/content/sprites.json", errors);
    auto renderer = Renderer::CreateOffscreen();
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    scenes.CreateGameObject("Cam")->AddComponent<Camera>()->SetOrthographicSize(10.f);
    const std::vector<std::string> names = SpriteCatalog::Current().Names();
    for (int i = 0; i < 500; ++i) {
        GameObject* go = scenes.CreateGameObject("s");
        go->Transform()->SetPosition(Vector3{-5.f + (i % 25) * .42f, -9.f + (i / 25) * .9f, 0.f});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(names[static_cast<size_t>(i) % names.size()]);
        sr->SetSize({.8f, .8f});
        sr->SetSortingLayerName(i % 3 ? "Characters" : "Decor");
    }
    for (int i = 0; i < 50; ++i) {
        GameObject* go = scenes.CreateGameObject("t");
        go->Transform()->SetPosition(Vector3{-4.f + (i % 5) * 2.f, -9.f + (i / 5) * 2.f, 0.f});
        go->AddComponent<WorldText>()->SetText("Price " + std::to_string(i * 10));
    }
    renderer->RenderFrame();  // warm the text cache, as a running game has it
    for (auto _ : state) renderer->RenderFrame();
    state.counters["world_items"] = renderer->LastDrawnWorldItems();
}
BENCHMARK(BM_OffscreenFrame500Sprites50Texts)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

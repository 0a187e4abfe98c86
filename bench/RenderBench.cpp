// What drawing costs on the software renderer (screenshots, and windows on machines without a
// GPU), and what start-up costs before the first frame.
#include <benchmark/benchmark.h>

#include <SDL2/SDL_stdinc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "App/ContentTypes.h"
#include "Engine/Audio/SoundBank.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteCatalog.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/WorldText.h"
#include "Engine/Storage/StoredSettings.h"
#include "Managers/AssetsManager.h"
#include "Managers/GameManager.h"

using namespace Engine;

namespace {

Engine::TypeRegistry ContentTypes() {
    Engine::TypeRegistry types;
    App::RegisterContentTypes(types);
    return types;
}

// SDL's own allocations, counted through its allocator hooks (the software renderer allocates
// inside SDL, where our allocator never sees it).
struct SdlAllocations {
    static inline std::atomic<size_t> count{0};
    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
    static void Install() {
        if (malloc_) return;
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        SDL_SetMemoryFunctions([](size_t n) { return ++count, malloc_(n); },
                               [](size_t n, size_t s) { return ++count, calloc_(n, s); },
                               [](void* p, size_t n) { return ++count, realloc_(p, n); }, [](void* p) { free_(p); });
    }
};

std::string ContentFolder() {
    // CANNERY_CONTENT points the benchmarks at another content folder (to weigh a change).
    const char* folder = std::getenv("CANNERY_CONTENT");
    return folder ? folder : CANNERY_SOURCE_DIR "/content";
}

std::filesystem::path TempFolder(const char* name) {
    auto p = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(p);
    return p;
}

// The first stage as the game starts it, under its camera, with the heads-up display.
class Stage {
public:
    explicit Stage(benchmark::State& state) : _saves(TempFolder("cannery-render-bench")), _settings(_saves) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (!_content.Load(ContentFolder()).empty()) {
            state.SkipWithError("content has errors");
            return;
        }
        AssetsManager::Instance().SetLoader([this](const std::string& path) { return _content.FindAsset(path); });
        GameManager::ConfigureSaveFolder(_saves);
        _world.UseContent(_content);
        _world.SetSettings(&_settings);
        _content.RegisterScenes(_world.Scenes());
    }
    ~Stage() { std::filesystem::remove_all(_saves); }
    void Load(const char* scene) {
        _world.Scenes().LoadScene(scene);
        for (int i = 0; i < 30; ++i) _world.RunFrame(1.f / 60.f);
    }
    void Frame() { _world.RunFrame(1.f / 60.f); }
    SceneManager& Scenes() { return _world.Scenes(); }
    ContentSet& Content() { return _content; }

private:
    std::filesystem::path _saves;
    TypeRegistry _types = ContentTypes();
    ContentSet _content{_types};
    StoredSettings _settings;
    World _world{1};
};

void ReportSdlAllocations(benchmark::State& state, size_t before) {
    state.counters["sdl_allocs_per_frame"] = benchmark::Counter(static_cast<double>(SdlAllocations::count - before) /
                                                                static_cast<double>(state.iterations()));
}

}  // namespace

// 500 catalog sprites on two sorting layers and 50 outlined world texts, text cache warm.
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

// The first stage's frame as a player sees it at the start: the village under the camera and
// the heads-up display. Drawing only; the game loop's share is in the stage frame benchmark.
static void BM_Stage1Draw(benchmark::State& state) {
    SdlAllocations::Install();
    Stage stage(state);
    auto renderer = Renderer::CreateOffscreen();
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    stage.Load("stage1");
    renderer->RenderFrame();
    const size_t before = SdlAllocations::count;
    for (auto _ : state) renderer->RenderFrame();
    ReportSdlAllocations(state, before);
    state.counters["world_items"] = renderer->LastDrawnWorldItems();
}
BENCHMARK(BM_Stage1Draw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same frame with the player in the village's south-west corner: half the screen is the
// woods and the lake beyond the hedges.
static void BM_Stage1DrawInTheCorner(benchmark::State& state) {
    Stage stage(state);
    auto renderer = Renderer::CreateOffscreen();
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    stage.Load("stage1");
    auto* joystick = stage.Scenes().FindObjectOfType<Joystick>(true);
    if (!joystick) return state.SkipWithError("no joystick");
    joystick->SetScriptedDirection({-1.f, 0.f});
    for (int i = 0; i < 6 * 60; ++i) stage.Frame();
    joystick->SetScriptedDirection({0.f, -1.f});
    for (int i = 0; i < 5 * 60; ++i) stage.Frame();
    joystick->SetScriptedDirection({});
    for (int i = 0; i < 2 * 60; ++i) stage.Frame();  // the camera catches up
    renderer->RenderFrame();
    for (auto _ : state) renderer->RenderFrame();
    state.counters["world_items"] = renderer->LastDrawnWorldItems();
    if (Camera* cam = Camera::Main()) {
        state.counters["camera_x"] = cam->Transform()->Position().x;
        state.counters["camera_y"] = cam->Transform()->Position().y;
    }
}
BENCHMARK(BM_Stage1DrawInTheCorner)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The bare frame: the bars, the lawn (the camera's clear colour over the whole layout) and
// nothing on it.
static void BM_LawnOnly(benchmark::State& state) {
    SdlAllocations::Install();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    World world;
    auto renderer = Renderer::CreateOffscreen();
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    SceneManager& scenes = world.Scenes();
    scenes.CreateGameObject("Cam")->AddComponent<Camera>();
    renderer->RenderFrame();
    for (auto _ : state) renderer->RenderFrame();
}
BENCHMARK(BM_LawnOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The heads-up display alone over the lawn: its rounded panels, bars and texts.
static void BM_HudOnly(benchmark::State& state) {
    SdlAllocations::Install();
    Stage stage(state);
    auto renderer = Renderer::CreateOffscreen();
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    stage.Scenes().CreateGameObject("Cam")->AddComponent<Camera>();
    const Prefab* hud = stage.Content().FindTemplate("UI_HUD");
    if (!hud) return state.SkipWithError("no heads-up display template");
    stage.Scenes().Instantiate(*hud);
    renderer->RenderFrame();
    const size_t before = SdlAllocations::count;
    for (auto _ : state) renderer->RenderFrame();
    ReportSdlAllocations(state, before);
}
BENCHMARK(BM_HudOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Baking the shipped catalog: what a renderer costs to create before its first frame, with
// no sprite cache (cache:0, every sprite drawn) and with a cache from an earlier start (cache:1).
static void BM_BakeShippedSprites(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::vector<std::string> errors;
    World world;
    SpriteCatalog::Current().LoadFile(ContentFolder() + "/sprites.json", errors);
    const bool cached = state.range(0) != 0;
    const std::filesystem::path cache = TempFolder("cannery-bake-bench");
    if (cached) Renderer::CreateOffscreen(720, 1280, cache);  // the earlier start
    for (auto _ : state) {
        auto renderer = Renderer::CreateOffscreen(720, 1280, cached ? cache : std::filesystem::path());
        benchmark::DoNotOptimize(renderer->BakedSpriteCount());
        if (cached && !renderer->SpritesFromCache()) state.SkipWithError("the cache was not used");
    }
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_BakeShippedSprites)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("cache")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A rendered start in one process, as far as the game's own work goes: the content read, the
// renderer made (sprites from the cache of an earlier start), the first stage built and its
// first frame updated and drawn. The libraries' one-time start (SDL, fonts) is warm after the
// first repetition; the process's own start and a window's are measured by hand (README).
static void BM_RenderedStartToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::filesystem::path cache = TempFolder("cannery-start-bench");
    {
        Stage warm(state);
        Renderer::CreateOffscreen(720, 1280, cache);
    }
    for (auto _ : state) {
        Stage stage(state);
        auto renderer = Renderer::CreateOffscreen(720, 1280, cache);
        stage.Scenes().LoadScene("stage1");
        stage.Frame();
        renderer->RenderFrame();
    }
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_RenderedStartToFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Reading the shipped sound list, as every run does when its content loads.
static void BM_LoadSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank;
        std::vector<std::string> errors;
        bank.LoadFile(ContentFolder() + "/sounds.json", errors);
        benchmark::DoNotOptimize(bank.Music());
    }
}
BENCHMARK(BM_LoadSoundBank)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What a run with a sound device pays over its play time: every clip and the music made.
static void BM_SynthesiseWholeSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank;
        std::vector<std::string> errors;
        bank.LoadFile(ContentFolder() + "/sounds.json", errors);
        for (int index : bank.Indices()) benchmark::DoNotOptimize(bank.Clip(index)->Samples().data());
        benchmark::DoNotOptimize(bank.Music()->Samples().data());
    }
}
BENCHMARK(BM_SynthesiseWholeSoundBank)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A windowed start to the first frame on the screen, step by step, once per process (the
// libraries' first start is what a player waits for; later starts in one process are warm).
// It needs a display (a virtual one serves: see README); without one it skips.
//
// The steps, as the game takes them:
//   display   connecting to the display (SDL's video start)
//   driver    the first accelerated renderer of the process: SDL loads the system's GL driver
//             and makes a context (measured on a scratch window, destroyed again)
//   content   reading the content folder (and the world taking it)
//   window    our window and renderer, the driver now loaded
//   stage     the first stage built and its first frame updated
//   bake      the sprites baked (read from the cache of an earlier start when there is one)
//             and made into textures
//   draw      the first frame drawn and presented
// The driver's part is display + driver; ours is the rest.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "App/ContentTypes.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Storage/StoredSettings.h"
#include "Managers/AssetsManager.h"
#include "Managers/GameManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void BM_WindowStartToFirstFrame(benchmark::State& state) {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "cannery-window-start-bench";
    std::filesystem::create_directories(scratch / "saves");
    // CANNERY_SPRITE_CACHE: a cache folder kept between runs (the second run reads its sprites
    // from it, as a player's second start does).
    const char* cacheFolder = std::getenv("CANNERY_SPRITE_CACHE");
    const std::filesystem::path cache = cacheFolder ? std::filesystem::path(cacheFolder) : scratch / "cache";
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        const auto t1 = Clock::now();
        SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
        SDL_Renderer* probeRenderer = probe ? SDL_CreateRenderer(probe, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        const std::string driver = probeRenderer ? [&] {
            SDL_RendererInfo info;
            SDL_GetRendererInfo(probeRenderer, &info);
            return std::string(info.name);
        }()
                                                 : std::string("none");
        if (probeRenderer) SDL_DestroyRenderer(probeRenderer);
        if (probe) SDL_DestroyWindow(probe);
        const auto t2 = Clock::now();

        Engine::TypeRegistry types;
        App::RegisterContentTypes(types);
        Engine::ContentSet content(types);
        if (!content.Load(CANNERY_SOURCE_DIR "/content").empty()) {
            state.SkipWithError("content has errors");
            return;
        }
        Engine::World world(1);
        world.UseContent(content);
        const auto t3 = Clock::now();
        Engine::WindowSettings settings;
        settings.spriteCache = cache;
        settings.vsync = false;  // the first frame, not the display's refresh
        auto renderer = Engine::Renderer::CreateWindowed(settings);
        if (!renderer) {
            state.SkipWithError("no window");
            return;
        }
        const auto t4 = Clock::now();
        AssetsManager::Instance().SetLoader([&content](const std::string& path) { return content.FindAsset(path); });
        GameManager::ConfigureSaveFolder(scratch / "saves");
        Engine::StoredSettings stored(scratch / "saves");
        world.SetSettings(&stored);
        content.RegisterScenes(world.Scenes());
        world.Scenes().LoadScene("stage1");
        world.Loop().RunFrame(1.f / 60.f);
        const auto t5 = Clock::now();
        renderer->BakeSprites();
        const auto t5b = Clock::now();
        renderer->RenderFrame();
        const auto t6 = Clock::now();

        state.SetIterationTime(std::chrono::duration<double>(t6 - t0).count());
        state.counters["display_ms"] = Ms(t0, t1);
        state.counters["driver_ms"] = Ms(t1, t2);
        state.counters["content_ms"] = Ms(t2, t3);
        state.counters["window_ms"] = Ms(t3, t4);
        state.counters["stage_ms"] = Ms(t4, t5);
        state.counters["bake_ms"] = Ms(t5, t5b);
        state.counters["draw_ms"] = Ms(t5b, t6);
        state.counters["shapes"] = static_cast<double>(renderer->BakedShapeCount());
        state.counters["ours_ms"] = Ms(t2, t6);
        state.counters["drivers_ms"] = Ms(t0, t2);
        state.counters["sprites_from_cache"] = renderer->SpritesFromCache() ? 1 : 0;
        state.SetLabel("renderer " + driver);
        renderer.reset();
        AssetsManager::Instance().SetLoader([](const std::string&) { return nullptr; });
        GameManager::ConfigureSaveFolder(std::nullopt);
    }
    std::filesystem::remove_all(scratch / "saves");
}
BENCHMARK(BM_WindowStartToFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

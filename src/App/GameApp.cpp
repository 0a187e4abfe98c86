#include "App/GameApp.h"

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "App/ContentCheck.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Content/ContentSet.h"

namespace App {

namespace {
volatile std::sig_atomic_t g_stopSignal = 0;
void OnSignal(int) { g_stopSignal = 1; }

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
}  // namespace

int RunGame(const AppOptions& options) {
    if (options.validateContent) return ValidateContent(options.contentDir, std::cout);
    if (!options.headless && options.screenshot.empty() && !HasDisplay()) {
        std::cerr << "cannery: no display found (DISPLAY/WAYLAND_DISPLAY unset). "
                     "Run with --headless --seconds N, or --screenshot FILE --seconds N to render offscreen.\n";
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // Content first: a broken set is reported whole and nothing is built from it.
    Engine::ContentSet content;
    const auto& errors = content.Load(options.contentDir);
    if (!errors.empty()) {
        for (const auto& line : errors) std::cerr << line << "\n";
        std::cerr << errors.size() << " content error(s); nothing was started.\n";
        return 3;
    }
    content.MakeCurrent();

    Engine::Time::Reset();
    Engine::Random::InitState(options.seed);
    Engine::SceneManager scenes;
    Engine::GameLoop loop(scenes);
    content.RegisterScenes(scenes);

    const double limit = options.seconds.value_or(-1.0);
    while (!loop.quitRequested() && !g_stopSignal) {
        if (limit >= 0 && Engine::Time::time() + 1e-9 >= limit) break;
        loop.RunFrame(options.dt);
    }
    Engine::Application::RaiseQuit();
    Engine::Log::Info("Ran " + std::to_string(Engine::Time::frameCount()) + " frames, " +
                      std::to_string(Engine::Time::time()) + " game seconds");
    return 0;
}

}  // namespace App

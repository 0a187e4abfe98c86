// One whole frame of the first stage as the player sees it: the game loop (updates, fixed
// steps, animation, tweens, particles) and the offscreen drawing of the village under the
// camera with the heads-up display on top.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchStage.h"

#include "App/ContentTypes.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Storage/StoredSettings.h"
#include "Managers/AssetsManager.h"
#include "Managers/GameManager.h"

static void BM_Stage1Frame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const bool draw = state.range(0) != 0;
    BenchStage stage("cannery-stage-bench");
    if (!stage.LoadContent()) return state.SkipWithError("content has errors");
    stage.MakeWorld();
    auto renderer = Engine::Renderer::CreateOffscreen();
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    stage.Open();
    Engine::SceneManager& scenes = *stage.scenes;
    Engine::GameLoop& loop = *stage.loop;
    // Walk the player in a slow circle so movement, camera and sorting all work each frame.
    auto* joystick = scenes.FindObjectOfType<Engine::Joystick>(true);
    float angle = 0.f;
    for (int i = 0; i < 30; ++i) loop.RunFrame(1.f / 60.f);
    for (auto _ : state) {
        angle += 0.02f;
        if (joystick) joystick->SetScriptedDirection({std::cos(angle), std::sin(angle)});
        loop.RunFrame(1.f / 60.f);
        if (draw) renderer->RenderFrame();
    }
    state.counters["world_items"] = renderer->LastDrawnWorldItems();
}
BENCHMARK(BM_Stage1Frame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("draw")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

/*
 * Times two engine tasks on shipped JSON, which is read and parsed before the timed loops so that
 * file access stays out of the figures.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "Engine/Animation/AnimationSystem.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorControllerLoader.h"
#include "Engine/Audio/SoundBank.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"

using namespace Engine;

// A village's worth of animated creatures stepped for one frame.
static void BM_AdvanceAnimators(benchmark::State& state) {
    std::ifstream in(std::string(CANNERY_SOURCE_DIR) + "/content/animations/monster.json");
    std::vector<std::string> errors;
    auto controller = AnimatorControllerLoader::Load(nlohmann::json::parse(in), "monster.json", "monster", errors);
    World world;
    SceneManager& scenes = world.Scenes();
    for (int i = 0; i < state.range(0); ++i) {
        auto* a = scenes.CreateGameObject("M")->AddComponent<Animator>();
        a->SetController(controller);
        // Even indices get true and odd ones false, so 100 animators split 50 and 50.
        a->SetBool("Run", i % 2 == 0);
    }
    // Calls the animation system directly, so the rest of the frame loop isn't timed; animator
    // state carries over between iterations.
    for (auto _ : state) world.Animation().OnAdvance(1.f / 60);
    // Counts animator steps: 10 iterations over 1000 animators report 10000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceAnimators)->Arg(100)->Arg(1000);

// Start-up cost of synthesising every clip and the music loop.
static void BM_SynthesiseSoundBank(benchmark::State& state) {
    std::ifstream in(std::string(CANNERY_SOURCE_DIR) + "/content/sounds.json");
    auto j = nlohmann::json::parse(in);
    for (auto _ : state) {
        // A fresh bank per iteration keeps earlier loads from shortening later ones; its
        // construction and destruction are timed too.
        SoundBank bank;
        std::vector<std::string> errors;
        benchmark::DoNotOptimize(bank.Load(j, "sounds.json", errors));
    }
}
BENCHMARK(BM_SynthesiseSoundBank)->Unit(benchmark::kMillisecond);

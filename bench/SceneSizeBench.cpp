// A frame of a scene where a few objects have work (20 walkers that move every frame) and the
// rest have none (trees: a sprite and a component with no per-frame work). The frame should cost
// what the walkers do, however many trees stand around them.
#include <benchmark/benchmark.h>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Render/SpriteRenderer.h"

namespace {

class Walker : public Engine::Component {
public:
    void Update() override { Transform()->Translate({0.01f, 0.f, 0.f}); }
};

class Tree : public Engine::Component {};

void BM_FrameAmongQuietObjects(benchmark::State& state) {
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    for (int i = 0; i < state.range(0); ++i) {
        Engine::GameObject* tree = scenes.CreateGameObject("Tree");
        tree->AddComponent<Engine::SpriteRenderer>()->SetSprite("tree");
        tree->AddComponent<Tree>();
    }
    for (int i = 0; i < 20; ++i) scenes.CreateGameObject("Walker")->AddComponent<Walker>();
    for (int i = 0; i < 10; ++i) world.RunFrame(1.f / 60);
    for (auto _ : state) world.RunFrame(1.f / 60);
    state.counters["components"] = static_cast<double>(scenes.ComponentCount());
}
BENCHMARK(BM_FrameAmongQuietObjects)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Heap allocations of a steady frame, counted by the counting allocator for each measured
// iteration: the first stage's headless frame (content as shipped, the player walking a slow
// circle) and the player's movement step. Both should be 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <new>
#include <string>

#include "BenchStage.h"
#include "CountingAllocator.h"

#include "App/ContentTypes.h"
#include "Creatures/IDeliveryMan.h"
#include "Creatures/Player.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Storage/StoredSettings.h"
#include "Managers/AssetsManager.h"
#include "Managers/CurrencyManager.h"
#include "Managers/DataAssets/CreatureDataSO.h"
#include "Managers/GameManager.h"
#include "Managers/SaveRecord.h"
#include "Stages/VillageZoneController.h"

namespace {

// Runs `frame` once per iteration and reports its mean allocations per call.
template <class F>
void CountAllocations(benchmark::State& state, F&& frame) {
    unsigned long long total = 0;
    for (auto _ : state) {
        const unsigned long long before = CountingAllocator::Count();
        frame();
        total += CountingAllocator::Count() - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(total) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_Stage1FrameAllocations(benchmark::State& state) {
    BenchStage stage("cannery-alloc-bench");
    if (!stage.LoadContent()) return state.SkipWithError("content has errors");
    stage.Open();
    Engine::SceneManager& scenes = *stage.scenes;
    Engine::GameLoop& loop = *stage.loop;
    // The circle passes over a kitchen's unlock pad: with no gold the player pays nothing there
    // (a payment lends flying items, an event rather than a steady frame).
    if (GameManager* game = GameManager::InstanceIfAny()) {
        game->SaveRecord().Gold = 0;
        CurrencyManager::Instance().Initialize();
    }
    auto* joystick = scenes.FindObjectOfType<Engine::Joystick>(true);
    float angle = 0.f;
    auto frame = [&] {
        angle += 0.02f;
        if (joystick) joystick->SetScriptedDirection({std::cos(angle), std::sin(angle)});
        loop.RunFrame(1.f / 60.f);
    };
    // Start-up work settles (the first routines, pools filling) and the player walks the whole
    // circle once, so buffers that grow with what is around it have grown. The measured frames
    // end before the first autosave (a save writes a file, and allocates to do so).
    for (int i = 0; i < 480; ++i) frame();
    CountAllocations(state, frame);
}
BENCHMARK(BM_Stage1FrameAllocations)->Iterations(600);

// The first stage with guests about: the apple and orange stands open and stocked, the cashier
// at the desk, so guests keep walking in, buying, queueing, paying and leaving. Frames in which
// a guest arrives or leaves are counted with the rest.
void BM_Stage1GuestFrameAllocations(benchmark::State& state) {
    BenchStage stage("cannery-alloc-bench-guests");
    if (!stage.LoadContent()) return state.SkipWithError("content has errors");
    {
        nlohmann::json record = SaveRecord{};
        record["BuildingActiveStatuses"] = {{"StandA_A", "Active"}, {"StandB_B", "Active"}};
        record["BuildingOutputItems"] = {{"StandA_A", {{"ProductA_A", 60}}}, {"StandB_B", {{"ProductB_B", 60}}}};
        std::ofstream(stage.saves / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
    }
    stage.settings->SetInt("unlock_sale", 1);
    stage.Open();
    Engine::GameLoop& loop = *stage.loop;
    auto frame = [&] { loop.RunFrame(1.f / 60.f); };
    // Half a minute for the village to fill up; the measured frames end before the autosave.
    for (int i = 0; i < 1800; ++i) frame();
    CountAllocations(state, frame);
}
BENCHMARK(BM_Stage1GuestFrameAllocations)->Iterations(1200);

// The first stage with a delivery man walking to and fro across the village, planning its path
// every frame and every fixed step (no kitchen or stand is open, so no guest comes and nothing is
// carried).
void BM_Stage1DeliveryWalkAllocations(benchmark::State& state) {
    BenchStage stage("cannery-alloc-bench-delivery");
    if (!stage.LoadContent()) return state.SkipWithError("content has errors");
    stage.settings->SetInt("unlock_deliver", 1);
    stage.Open();
    Engine::SceneManager& scenes = *stage.scenes;
    Engine::GameLoop& loop = *stage.loop;
    loop.RunFrame(1.f / 60.f);
    auto* village = scenes.FindObjectOfType<VillageZoneController>();
    IDeliveryMan* man = village && !village->Delivery().DeliveryMen().empty()
                            ? village->Delivery().DeliveryMen().front().Get()
                            : nullptr;
    if (!man) {
        state.SkipWithError("no delivery man on the stage");
        return;
    }
    // Two ends of the mid lane and the avenue, under a key no open building has.
    Engine::Transform* ends[] = {scenes.CreateGameObject("EndA")->Transform(),
                                 scenes.CreateGameObject("EndB")->Transform()};
    ends[0]->SetPosition({4.5f, 1.5f, 0.f});
    ends[1]->SetPosition({-7.f, -3.f, 0.f});
    int frames = 0;
    auto frame = [&] {
        // On its way, so the dispatcher leaves it be; a new end every four seconds.
        if (frames++ % 240 == 0) {
            man->SetCommandState(CommandState::MoveTo);
            man->SetDestinations({"KitchenC_C", ends[(frames / 240) % 2]});
        }
        loop.RunFrame(1.f / 60.f);
    };
    for (int i = 0; i < 1440; ++i) frame();
    CountAllocations(state, frame);
}
BENCHMARK(BM_Stage1DeliveryWalkAllocations)->Iterations(1200);

// One fixed step of a walking player against a wall: FixedUpdate, the body move, the physics step.
void BM_MovementStepAllocations(benchmark::State& state) {
    using namespace Engine;
    World world;
    PhysicsSettings::Apply({{"layers", {"Default", "Collision", "Monster", "Unit"}}}, "bench");
    SceneManager& scenes = world.Scenes();
    GameLoop& loop = world.Loop();
    GameObject* wall = scenes.CreateGameObject("Wall");
    wall->SetLayer(Layers::NameToLayer("Collision"));
    wall->Transform()->SetPosition(Vector2(0.f, 0.6f));
    wall->AddComponent<BoxCollider2D>()->SetSize({1e4f, 0.2f});
    auto* joystick = scenes.CreateGameObject("Joystick")->AddComponent<Joystick>();
    joystick->SetScriptedDirection({1, 1});
    PlayerDataSO data;
    data.BaseMovementSpeed = 4.5f;
    GameObject* go = scenes.CreateGameObject("Player");
    go->SetLayer(Layers::NameToLayer("Unit"));
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    auto* player = go->AddComponent<Player>();
    player->RegisterReference(&data, joystick, nullptr);
    player->Initialize({0, 0, 0}, nullptr);
    for (int i = 0; i < 10; ++i) loop.RunFrame(Time::FixedDeltaTime());
    CountAllocations(state, [&] { loop.RunFrame(Time::FixedDeltaTime()); });
}
BENCHMARK(BM_MovementStepAllocations)->Iterations(600);

}  // namespace

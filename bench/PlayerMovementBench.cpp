// The player's fixed step (two casts and one body move) pushed diagonally along a wall, with
// 60 other walls in the world; the per-step cost of free movement.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "Creatures/Player.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Managers/DataAssets/CreatureDataSO.h"

using namespace Engine;

// Builds a small world by hand, runs one frame to settle it, then times direct calls to the
// player's movement step, with a scripted joystick as the only input.
static void BM_PlayerFixedTickAlongAWall(benchmark::State& state) {
    World world;
    // Comes before the objects are made, because the NameToLayer calls below look these names up.
    PhysicsSettings::Apply({{"layers", {"Default", "Collision", "Monster", "Unit"}}}, "bench");
    SceneManager& scenes = world.Scenes();
    GameLoop& loop = world.Loop();
    for (int i = 0; i < 60; ++i) {
        GameObject* wall = scenes.CreateGameObject("Wall");
        wall->SetLayer(Layers::NameToLayer("Collision"));
        // Ten columns by six rows: i = 59 gives x = 9 * 4 - 20 = 16 and y = 5 * 6 + 3 = 33. The
        // integer division picks the row, so it must happen before the cast.
        wall->Transform()->SetPosition(
            Vector2(static_cast<float>(i % 10) * 4.f - 20.f, static_cast<float>(i / 10) * 6.f + 3.f));
        wall->AddComponent<BoxCollider2D>()->SetSize({1.f, 1.f});
    }
    GameObject* ceiling = scenes.CreateGameObject("Ceiling");
    ceiling->SetLayer(Layers::NameToLayer("Collision"));
    ceiling->Transform()->SetPosition(Vector2(0.f, 0.6f));
    ceiling->AddComponent<BoxCollider2D>()->SetSize({1e4f, 0.2f});

    auto* joystick = scenes.CreateGameObject("Joystick")->AddComponent<Joystick>();
    // Up and to the right: the y part presses against the ceiling while the x part slides along
    // it.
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
    // One frame outside the timing, so first-frame work isn't measured.
    loop.RunFrame(Time::FixedDeltaTime());

    for (auto _ : state) {
        // Called without RunFrame, which keeps the rest of the frame out of the figure.
        player->MovementModule()->FixedTick();
        benchmark::DoNotOptimize(go->GetComponent<Rigidbody2D>()->HasPendingMove());
    }
}
BENCHMARK(BM_PlayerFixedTickAlongAWall);

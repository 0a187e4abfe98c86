/*
 * Gives creature tests a player they can drive frame by frame without loading the game's content.
 * SetUp registers the layers and tags first, because the builders look layers up by name, then
 * fills the player's data and makes the joystick. MakePlayer builds the tree, registers that data
 * and joystick with the player and then initializes it, in that order. From there a test scripts
 * the stick, runs frames of one fixed step and reads positions back.
 */
#pragma once
// A scene, a frame loop and a physics world with the game's layers, and a player built the
// way its template builds it: body, box and Player on the root, an animated sprite child.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Creatures/Player.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorControllerLoader.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Managers/DataAssets/CreatureDataSO.h"

namespace CreatureTest {

using namespace Engine;

// The player controller as shipped, so the tests also hold it to its "Idle" and "Run" bools.
inline AnimatorControllerPtr PlayerController() {
    // Read from the source tree. A missing or malformed file makes the parser throw, while faults
    // in the controller itself are gathered in errors.
    std::ifstream in(std::string(CANNERY_SOURCE_DIR) + "/content/animations/player.json");
    std::vector<std::string> errors;
    auto controller = AnimatorControllerLoader::Load(nlohmann::json::parse(in), "player.json", "player", errors);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(errors.empty());
    return controller;
}

// Tests compute what they expect from these numbers, so a change here moves their results: Step()
// follows the speed, and the combat timings are written out for a delay of 0.6 s.
inline void FillPlayerData(PlayerDataSO& data) {
    data.SetName("PlayerData");
    data.BaseMovementSpeed = 5.f;
    data.BaseInventorySize = 12;
    data.BaseInteractionStandbySecond = 0.5f;
    data.BaseHealth = 100;
    data.BaseDamage = 10;
    data.BaseAttackDelay = 0.6f;
    data.BasePaymentDelay = 0.1f;
}

// Builds the player tree (not yet set up) under no parent.
inline GameObject* BuildPlayerObject(SceneManager& scenes, bool withAnimator, Vector2 boxSize = {0.5f, 0.5f},
                                     Vector2 boxOffset = {0.f, 0.f}) {
    SceneManager::ConstructionScope scope(scenes);
    GameObject* root = scenes.CreateGameObject("Player");
    root->SetLayer(Layers::NameToLayer("Unit"));
    root->SetTag("Player");
    root->AddComponent<Rigidbody2D>();
    auto* box = root->AddComponent<BoxCollider2D>();
    box->SetSize(boxSize);
    box->SetOffset(boxOffset);
    auto* player = root->AddComponent<Player>();
    GameObject* sprite = scenes.CreateGameObject("Sprite", root->Transform());
    // A scale other than 1 lets a test tell a mirrored sprite, at -1.5, from one whose scale was
    // overwritten with 1 or -1.
    sprite->Transform()->SetLocalScale({1.5f, 1.5f, 1.f});
    if (withAnimator) sprite->AddComponent<Animator>()->SetController(PlayerController());
    player->spriteTransform = sprite->Transform();
    return root;
}

class CreatureFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The parser's braces turn a list of pairs that start with a string into an object, so
        // this reads as an object with the keys "layers" and "tags".
        auto errors = PhysicsSettings::Apply({{"layers",
                                               {"Default", "Collision", "Monster", "Unit", "TradeZone", "UpgradeZone",
                                                "HuntingZone", "SpawnZone", "PaymentZone"}},
                                              {"tags", {"Player", "Monster"}}},
                                             "test");
        ASSERT_TRUE(errors.empty());
        FillPlayerData(data);
        joystick = scenes.CreateGameObject("Joystick")->AddComponent<Joystick>();
    }

    GameObject* Wall(Vector2 pos, Vector2 size) {
        GameObject* go = scenes.CreateGameObject("Wall");
        go->SetLayer(Layers::NameToLayer("Collision"));
        go->Transform()->SetPosition(pos);
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        return go;
    }
    // A set-up player at `position`.
    Player* MakePlayer(Vector3 position, bool withAnimator = true, Vector2 boxSize = {0.5f, 0.5f},
                       Vector2 boxOffset = {0.f, 0.f}) {
        Player* player = BuildPlayerObject(scenes, withAnimator, boxSize, boxOffset)->GetComponent<Player>();
        player->RegisterReference(&data, joystick, nullptr);
        player->Initialize(position, nullptr);
        return player;
    }
    void FixedSteps(int n) {
        // Each frame is given exactly one fixed delta, so n counts frames of equal length.
        for (int i = 0; i < n; ++i) loop.RunFrame(Time::FixedDeltaTime());
    }
    static Vector2 Pos(const Player* p) { return p->Transform()->Position(); }
    // The distance covered in one fixed step at full, unslowed speed; with a delta of 0.02 s it
    // would be 5 x 0.02 = 0.1.
    float Step() const { return data.BaseMovementSpeed * Time::FixedDeltaTime(); }

    // Declared before world on purpose: members are destroyed in reverse order, so the data
    // outlives the players in the world that hold its address.
    PlayerDataSO data;
    World world;
    // Bound to parts of world, which therefore has to be declared above them.
    SceneManager& scenes = world.Scenes();
    GameLoop& loop = world.Loop();
    PhysicsWorld& physics = world.Physics();
    Joystick* joystick = nullptr;
};

}  // namespace CreatureTest

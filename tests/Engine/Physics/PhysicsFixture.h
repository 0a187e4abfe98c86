#pragma once
// A scene, a frame loop and a physics world with the game's layers, plus builders for the
// few shapes the tests need.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace PhysicsTest {

using namespace Engine;

// Writes every trigger callback it gets as "Enter:<other object>" and so on.
class ContactLog : public Component {
public:
    std::vector<std::string> calls;
    void OnTriggerEnter2D(Collider2D* other) override { calls.push_back("Enter:" + other->GameObject()->Name()); }
    void OnTriggerStay2D(Collider2D* other) override { calls.push_back("Stay:" + other->GameObject()->Name()); }
    void OnTriggerExit2D(Collider2D* other) override { calls.push_back("Exit:" + other->GameObject()->Name()); }
};

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto errors = PhysicsSettings::Apply({{"layers",
                                               {"Default", "Collision", "Monster", "Unit", "TradeZone", "UpgradeZone",
                                                "HuntingZone", "SpawnZone", "PaymentZone"}},
                                              {"tags", {"Player", "Monster"}}},
                                             "test");
        ASSERT_TRUE(errors.empty());
    }

    static int L(const char* name) { return Layers::NameToLayer(name); }
    static LayerMask Mask(const char* name) { return LayerMask::GetMask({name}); }

    GameObject* Box(const std::string& name, Vector2 pos, Vector2 size, const char* layer = "Collision",
                    bool trigger = false) {
        GameObject* go = scenes.CreateGameObject(name);
        go->SetLayer(L(layer));
        go->Transform()->SetPosition(pos);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }
    GameObject* Zone(const std::string& name, Vector2 pos, Vector2 size, const char* layer = "TradeZone") {
        return Box(name, pos, size, layer, true);
    }
    // A creature: a dynamic body with a solid box on the "Unit" layer.
    GameObject* Mover(const std::string& name, Vector2 pos, Vector2 size = {0.5f, 0.5f}, const char* layer = "Unit") {
        GameObject* go = scenes.CreateGameObject(name);
        go->SetLayer(L(layer));
        go->Transform()->SetPosition(pos);
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        return go;
    }
    // One fixed step (and the rest of a frame).
    void Step() { loop.RunFrame(Time::FixedDeltaTime()); }

    World world;
    SceneManager& scenes = world.Scenes();
    GameLoop& loop = world.Loop();
    PhysicsWorld& physics = world.Physics();
};

}  // namespace PhysicsTest

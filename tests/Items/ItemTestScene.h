/*
 * Provides the fixture and helpers for item tests. The constructor ties the template to the asset,
 * MakeItem takes an item through its setup calls, and Frames drives the game loop with chosen
 * frame lengths. Tests therefore control time completely and need no content files.
 */
#pragma once
// A scene with a code-built item template and an item data asset around it.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Items/Item.h"
#include "Managers/DataAssets/ItemDataSO.h"

class ItemTestScene : public ::testing::Test {
protected:
    ItemTestScene() {
        // Lets long test frames, such as 0.75 s, through without being cut to a smaller step.
        Engine::Time::SetMaximumDeltaTime(1.f);
        asset.Template = &itemTemplate;
        asset.BaseMovementSpeed = 2.f;
    }

    // Made and set up the way the item factory does it, then lent out at `at`.
    Item* MakeItem(Engine::Vector3 at = {}) {
        Item* item = scenes.Instantiate(itemTemplate)->GetComponent<Item>();
        // Keep this order: the item gets its asset first, is then created and taken from the pool,
        // and is filled by Initialize last.
        item->RegisterReference(&asset);
        item->Create();
        item->GetFromPool();
        item->Initialize("Material_A", 1, "apple", at, false);
        return item;
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) loop.RunFrame(dt);
    }

    Engine::World world;
    // These references are bound from world, which must stay declared above them.
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameLoop& loop = world.Loop();
    Engine::FunctionPrefab itemTemplate{
        "Item", [](Engine::SceneManager& s, Engine::Transform* parent) {
            Engine::GameObject* root = s.CreateGameObject("Item", parent);
            Engine::GameObject* sprite = s.CreateGameObject("Sprite", root->Transform());
            root->AddComponent<Item>()->spriteRenderer = sprite->AddComponent<Engine::SpriteRenderer>();
            return root;
        }};
    ItemDataSO asset;
};

// For computed positions, where rounding is expected. Landed items are compared with == instead.
inline void ExpectAt(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

#pragma once
// A stage scene in a test: a running game root on a fresh save folder, the data holder with a
// level template asset, and helpers that make spawn points and templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/TempFolder.h"
#include "Managers/DataManager.h"
#include "Managers/GameManager.h"
#include "Stages/ObjectTrackingTargetModule.h"

class StageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::ConfigureSaveFolder(dir.path);
        game = scenes.CreateGameObject("GameManager")->AddComponent<GameManager>();
        data = DataManager::Instance();
        data->levelTemplateSo = &levels;
        data->PlayerDataSo = &playerData;
    }
    void TearDown() override { GameManager::ConfigureSaveFolder(std::nullopt); }

    ObjectTrackingTargetModule* SpawnPoint(const std::string& name, Engine::Vector3 position) {
        Engine::GameObject* go = scenes.CreateGameObject(name);
        go->Transform()->SetPosition(position);
        return go->AddComponent<ObjectTrackingTargetModule>();
    }
    // A template whose root sits away from the origin, so placement on the point shows.
    const Engine::Prefab* Template(const std::string& name) {
        templates.push_back(
            std::make_unique<Engine::FunctionPrefab>(name, [name](Engine::SceneManager& s, Engine::Transform* parent) {
                Engine::GameObject* go = s.CreateGameObject(name, parent);
                go->Transform()->SetLocalPosition({7, 7, 0});
                return go;
            }));
        return templates.back().get();
    }
    static std::vector<std::string> Names(const std::vector<Engine::Ref<Engine::GameObject>>& objects) {
        std::vector<std::string> out;
        for (const auto& o : objects) out.push_back(o ? o->Name() : "(gone)");
        return out;
    }

    StorageTest::TempFolder dir;
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameLoop& loop = world.Loop();
    GameManager* game = nullptr;
    DataManager* data = nullptr;
    LevelTemplateSO levels;
    PlayerDataSO playerData;
    std::vector<std::unique_ptr<Engine::Prefab>> templates;
};

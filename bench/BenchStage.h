#pragma once
// What the benchmarks of the shipped stages share: the game's content (the shipped folder, or
// the one CANNERY_CONTENT names, to weigh a change), saves and settings in a scratch folder of
// their own that starts empty and goes at the end, and a world running a stage scene.
//
//   BenchStage stage("cannery-my-bench");
//   if (!stage.LoadContent()) return state.SkipWithError("content has errors");
//   ... write stage.saves / "save.json", set stage.settings ...
//   stage.Open();  // the world, then the "stage1" scene
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "App/ContentTypes.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/StoredSettings.h"
#include "Managers/AssetsManager.h"
#include "Managers/GameManager.h"

inline Engine::TypeRegistry ContentTypes() {
    Engine::TypeRegistry types;
    App::RegisterContentTypes(types);
    return types;
}

struct BenchStage {
    Engine::TypeRegistry types = ContentTypes();
    Engine::ContentSet content{types};
    std::filesystem::path saves;
    std::optional<Engine::StoredSettings> settings;
    std::unique_ptr<Engine::World> world;
    Engine::SceneManager* scenes = nullptr;
    Engine::GameLoop* loop = nullptr;

    explicit BenchStage(const char* saveFolderName)
        : saves(std::filesystem::temp_directory_path() / saveFolderName) {
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
    }
    BenchStage(const BenchStage&) = delete;
    BenchStage& operator=(const BenchStage&) = delete;
    ~BenchStage() {
        world.reset();
        std::filesystem::remove_all(saves);
    }

    // Loads the content and points the game's saves and stored settings at the folder; false
    // when the content has errors.
    bool LoadContent() {
        const char* folder = std::getenv("CANNERY_CONTENT");
        if (!content.Load(folder ? folder : CANNERY_SOURCE_DIR "/content").empty()) return false;
        AssetsManager::Instance().SetLoader([this](const std::string& path) { return content.FindAsset(path); });
        GameManager::ConfigureSaveFolder(saves);
        settings.emplace(saves);
        return true;
    }
    // The world on that content, its scenes registered, nothing loaded yet.
    void MakeWorld() {
        world = std::make_unique<Engine::World>(1);
        world->UseContent(content);
        world->SetSettings(&*settings);
        scenes = &world->Scenes();
        loop = &world->Loop();
        content.RegisterScenes(*scenes);
    }
    // The world and a stage scene in it, from whatever the save folder holds by then.
    void Open(const char* scene = "stage1") {
        if (!world) MakeWorld();
        scenes->LoadScene(scene);
    }
};

#pragma once
// The shipped first stage running inside a test, as a headless game runs it: the content
// folder, a fresh save folder, the world's systems and the stage scene, advanced frame by
// frame with no window.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "App/WorldSystems.h"
#include "Creatures/Player.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/Storage/TempFolder.h"
#include "Managers/AssetsManager.h"
#include "Managers/GameManager.h"
#include "Managers/VolatileDataManager.h"

namespace TestSupport {

class FirstStage {
public:
    explicit FirstStage(unsigned seed = 1) {
        errors = content.Load(std::string(CANNERY_SOURCE_DIR) + "/content");
        if (!errors.empty()) return;
        content.MakeCurrent();
        AssetsManager::Instance().SetLoader([this](const std::string& path) { return content.FindAsset(path); });
        Engine::Application::ResetForTests();
        GameManager::ConfigureSaveFolder(saves.path);
        settings.emplace(saves.path);
        settings->MakeCurrent();
        Engine::Time::Reset();
        Engine::Random::InitState(seed);
        VolatileDataManager::Instance().Player = nullptr;
        scenes = std::make_unique<Engine::SceneManager>();
        loop = std::make_unique<Engine::GameLoop>(*scenes);
        systems = std::make_unique<App::WorldSystems>(*scenes, *loop);
        content.RegisterScenes(*scenes);
        scenes->LoadScene("stage1");
        Frame();  // the stage sets itself up in its first frame
        joystick = scenes->FindObjectOfType<Engine::Joystick>(true);
        player = scenes->FindObjectOfType<Player>();
    }
    ~FirstStage() {
        systems.reset();
        loop.reset();
        scenes.reset();
        VolatileDataManager::Instance().Player = nullptr;
        AssetsManager::Instance().SetLoader([](const std::string&) { return nullptr; });
        GameManager::ConfigureSaveFolder(std::nullopt);
        Engine::Physics2D::ResetLayerCollisions();
    }
    FirstStage(const FirstStage&) = delete;
    FirstStage& operator=(const FirstStage&) = delete;

    bool Ready() const { return errors.empty() && player && joystick; }
    void Frame(float dt = 1.f / 60.f) { loop->RunFrame(dt); }

    Engine::ContentSet content;
    std::vector<std::string> errors;
    StorageTest::TempFolder saves;
    std::optional<Engine::StoredSettings> settings;
    std::unique_ptr<Engine::SceneManager> scenes;
    std::unique_ptr<Engine::GameLoop> loop;
    std::unique_ptr<App::WorldSystems> systems;
    Engine::Joystick* joystick = nullptr;
    Player* player = nullptr;
};

}  // namespace TestSupport

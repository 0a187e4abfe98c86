#pragma once
// The shipped first stage running inside a test, as a headless game runs it: the content
// folder, a fresh save folder (or the one an earlier run left, for a restart), the world's
// systems and the stage scene, advanced frame by frame with no window. `scene` opens another
// stage instead (the bay: "stage2").
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Creatures/Player.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/Storage/TempFolder.h"
#include "Managers/AssetsManager.h"
#include "Managers/GameManager.h"
#include "Managers/VolatileDataManager.h"
#include "Support/ContentTypes.h"

namespace TestSupport {

class FirstStage {
public:
    // `saveFolder` empty: a fresh save of its own.
    explicit FirstStage(unsigned seed = 1, const std::filesystem::path& saveFolder = {},
                        const std::string& scene = "stage1") {
        errors = WithoutShowcase(content.Load(std::string(CANNERY_SOURCE_DIR) + "/content"));
        if (!errors.empty()) return;
        AssetsManager::Instance().SetLoader([this](const std::string& path) { return content.FindAsset(path); });
        const std::filesystem::path& folder = saveFolder.empty() ? saves.path : saveFolder;
        GameManager::ConfigureSaveFolder(folder);
        settings.emplace(folder);
        VolatileDataManager::Instance().Player = nullptr;
        world = std::make_unique<Engine::World>(seed);
        world->UseContent(content);
        world->SetSettings(&*settings);
        scenes = &world->Scenes();
        loop = &world->Loop();
        content.RegisterScenes(*scenes);
        scenes->LoadScene(scene);
        Frame();  // the stage sets itself up in its first frame
        joystick = scenes->FindObjectOfType<Engine::Joystick>(true);
        player = scenes->FindObjectOfType<Player>();
    }
    ~FirstStage() {
        world.reset();
        VolatileDataManager::Instance().Player = nullptr;
        AssetsManager::Instance().SetLoader([](const std::string&) { return nullptr; });
        GameManager::ConfigureSaveFolder(std::nullopt);
    }
    FirstStage(const FirstStage&) = delete;
    FirstStage& operator=(const FirstStage&) = delete;

    bool Ready() const { return errors.empty() && player && joystick; }
    void Frame(float dt = 1.f / 60.f) { loop->RunFrame(dt); }

    Engine::ContentSet content{TestSupport::GameContentTypes()};
    std::vector<std::string> errors;
    StorageTest::TempFolder saves;
    std::optional<Engine::StoredSettings> settings;
    std::unique_ptr<Engine::World> world;
    Engine::SceneManager* scenes = nullptr;
    Engine::GameLoop* loop = nullptr;
    Engine::Joystick* joystick = nullptr;
    Player* player = nullptr;
};

}  // namespace TestSupport

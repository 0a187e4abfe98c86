// The heads-up notice that shows while the game cannot write its save.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Content/ContentSet.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/JsonFile.h"
#include "Engine/Storage/TempFolder.h"
#include "Engine/UI/TapByPath.h"
#include "Engine/UI/Text.h"
#include "Managers/GameManager.h"
#include "Support/ContentTypes.h"
#include "UI/SaveNotice.h"

namespace {

// The content is loaded once and shared by the suite, while the save folder, world and objects are
// new for each test. The notice comes from the game's own HUD template, and a real GameManager
// does the saving that it reacts to.
class SaveNoticeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content = new Engine::ContentSet(TestSupport::GameContentTypes());
        content->Load(std::string(CANNERY_SOURCE_DIR) + "/content");
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    void SetUp() override {
        world.UseContent(*content);
        // Set before the GameManager below is created, so that it starts out on the temporary
        // folder.
        GameManager::ConfigureSaveFolder(dir.path);
        const Engine::Prefab* hud = content->FindTemplate("UI_HUD");
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(scenes.Instantiate(*hud), nullptr);
        game = scenes.CreateGameObject("GameManager")->AddComponent<GameManager>();
        notice = Engine::UI::FindByPath(scenes, "UI_HUD/BranchCanvasGame/SaveNotice/Notice");
        ASSERT_NE(notice, nullptr);
    }
    void TearDown() override {
        // The fault hook and the save folder are static and outlive the test, so both are put back
        // here even when an ASSERT ended it early.
        Engine::JsonFile::SetFaultHookForTests({});
        GameManager::ConfigureSaveFolder(std::nullopt);
    }
    // Forces a save by the pause event, resumes, and runs one frame so that the notice can follow
    // the result.
    void SaveNow() {
        Engine::Application::RaisePause(true);  // waits for the write
        Engine::Application::RaisePause(false);
        loop.RunFrame(0.016f);
    }

    static inline Engine::ContentSet* content = nullptr;
    StorageTest::TempFolder dir;
    Engine::World world;
    // These references are taken from the world, which therefore has to be declared above them.
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameLoop& loop = world.Loop();
    GameManager* game = nullptr;
    Engine::GameObject* notice = nullptr;
};

TEST_F(SaveNoticeTest, ShowsWhileSavesFailAndGoesAfterTheNextGoodOne) {
    loop.RunFrame(0.016f);
    EXPECT_FALSE(notice->ActiveInHierarchy()) << "hidden while saving works";

    // The hook is asked at each named step of a write, and true makes that step fail.
    Engine::JsonFile::SetFaultHookForTests([](std::string_view step) { return step == "sync"; });
    SaveNow();
    ASSERT_TRUE(game->SaveFailing());
    EXPECT_TRUE(notice->ActiveInHierarchy());
    auto* label = notice->GetComponentInChildren<Engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->GetText().empty());

    SaveNow();  // still failing: still shown
    EXPECT_TRUE(notice->ActiveInHierarchy());

    // An empty hook lifts the fault; the notice may go after the next save that succeeds, not
    // before.
    Engine::JsonFile::SetFaultHookForTests({});
    SaveNow();
    EXPECT_FALSE(game->SaveFailing());
    EXPECT_FALSE(notice->ActiveInHierarchy());
}

}  // namespace

// A stage scene loaded after the first (the next stage, or the same one again): the game root
// that stayed starts it, the one that came with the scene leaves without touching the save,
// and the run state names the new stage's objects while the old ones read as gone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "Creatures/Player.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Storage/TempFolder.h"
#include "Engine/UI/Text.h"
#include "Managers/CurrencyManager.h"
#include "Managers/CurrencyView.h"
#include "Managers/GameManager.h"
#include "Managers/VolatileDataManager.h"
#include "Stages/StageController.h"
#include "Support/ContentTypes.h"
#include "UI/UIManager.h"
#include "UI/UI_Panel_Main.h"

namespace {

// Asks for a scene load from its Update, the way a button or a finished stage does it: the
// load then happens at the end of that frame.
class LoadsSceneInUpdate : public Engine::Component {
public:
    std::string scene;
    void Update() override {
        if (!scene.empty()) GameObject()->SceneManager()->LoadScene(std::exchange(scene, ""));
    }
};

struct ReloadCase {
    const char* name;
    const char* scene;  // what is loaded second
    bool fromInsideAFrame;
    int level;  // the level of the second stage
};

class StageReload : public ::testing::TestWithParam<ReloadCase> {
protected:
    static void SetUpTestSuite() {
        content_ = new Engine::ContentSet(TestSupport::GameContentTypes());
        content_->Load(std::string(CANNERY_SOURCE_DIR) + "/content");
    }
    static void TearDownTestSuite() {
        delete content_;
        content_ = nullptr;
    }

    void SetUp() override {
        for (const auto& e : content_->Errors()) ASSERT_EQ(e.find("scenes/stage1"), std::string::npos) << e;
        world.UseContent(*content_);
        GameManager::ConfigureSaveFolder(dir.path);
        content_->RegisterScenes(scenes);
        // The next stage: the first stage's layout with the level of a second stage.
        const Engine::ContentScene* first = nullptr;
        for (const auto& s : content_->Scenes())
            if (s->name == "stage1") first = s.get();
        ASSERT_NE(first, nullptr);
        scenes.RegisterScene(2, "stage2", [first](Engine::SceneManager& m) {
            content_->BuildScene(*first, m);
            for (StageController* stage : m.FindObjectsOfType<StageController>(true))
                stage->CustomSettings().StageLevel = 2;
        });
    }
    void TearDown() override { GameManager::ConfigureSaveFolder(std::nullopt); }

    void Frames(float seconds) {
        for (long i = 0; i < std::lround(seconds * 60.f); ++i) loop.RunFrame(1.f / 60.f);
    }
    void LoadSecond(const ReloadCase& c) {
        if (!c.fromInsideAFrame) {
            scenes.LoadScene(c.scene);
            return;
        }
        scenes.CreateGameObject("Exit")->AddComponent<LoadsSceneInUpdate>()->scene = c.scene;
        loop.RunFrame(1.f / 60.f);
    }
    static std::string GoldLabel() {
        const UI_Panel_Main* panel = UIManager::Instance()->UI_Panel_Main();
        const CurrencyView* view = panel ? panel->CurrencyView.Get() : nullptr;
        return view && view->GoldText ? view->GoldText->GetText() : "(no label)";
    }
    std::filesystem::path SaveFile() const { return dir.path / "save.json"; }

    static Engine::ContentSet* content_;
    StorageTest::TempFolder dir;
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameLoop& loop = world.Loop();
};

Engine::ContentSet* StageReload::content_ = nullptr;

TEST_P(StageReload, TheStageLoadedSecondStartsFromTheGameRootThatStayed) {
    const ReloadCase& c = GetParam();
    scenes.LoadScene("stage1");
    Frames(0.2f);
    GameManager* root = GameManager::InstanceIfAny();
    ASSERT_NE(root, nullptr);
    const Engine::Ref<GameManager> rootHandle(root);
    const Engine::Ref<Player> firstPlayer = VolatileDataManager::Instance().Player;
    ASSERT_TRUE(firstPlayer);
    const Engine::Ref<StageController> firstStage = root->stageController;
    ASSERT_TRUE(firstStage);
    // Gold won during play lives in the record; the file on disk says something else, so a
    // second reading of the save would show.
    CurrencyManager::Instance().AddCurrency(ECurrencyType::Gold, 50);
    StorageTest::WriteBytes(SaveFile(), R"({"SaveRecord": {"Gold": 999}})");

    LoadSecond(c);
    Frames(0.2f);

    EXPECT_TRUE(rootHandle);
    EXPECT_EQ(GameManager::Instance(), root);
    EXPECT_EQ(GameManager::InstanceIfAny(), root);
    EXPECT_EQ(scenes.FindObjectsOfType<GameManager>(true).size(), 1u) << "the scene's own game root has left";
    EXPECT_FALSE(firstPlayer) << "the first stage's player went with its scene";
    EXPECT_FALSE(firstStage);

    const auto players = scenes.FindObjectsOfType<Player>(true);
    ASSERT_EQ(players.size(), 1u) << "the new stage placed its player";
    EXPECT_EQ(VolatileDataManager::Instance().Player.Get(), players[0]);
    EXPECT_TRUE(players[0]->GameObject()->ActiveInHierarchy());
    StageController* stage = root->stageController.Get();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage, scenes.FindObjectOfType<StageController>());
    EXPECT_FALSE(stage->BuildingController()->SpawnedBuildings().empty()) << "its controllers were registered";
    EXPECT_FALSE(stage->HuntingZoneController()->SpawnedHuntingZones().empty());

    const SaveRecord& record = root->SaveRecord();
    // The same stage again keeps the balance; the next one starts its stage afresh, with 300.
    const int gold = c.level == 2 ? 300 : 250;
    EXPECT_EQ(record.Gold, gold) << "the save was not read again";
    EXPECT_EQ(CurrencyManager::Instance().Gold(), gold);
    EXPECT_EQ(GoldLabel(), "<sprite=158> " + std::to_string(gold)) << "the new stage's panel shows the balance";
    EXPECT_EQ(record.CurrentStageLevel, c.level);
    EXPECT_EQ(record.UpgradeZoneTrigger, c.level == 2);
    EXPECT_TRUE(record.first_CurrentStage);
    EXPECT_EQ(record.second_CurrentStage, c.level == 2);

    // The new stage's joystick steers the new player.
    Engine::Joystick* stick = root->joystick.Get();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick, scenes.FindObjectOfType<Engine::Joystick>(true));
    const float startX = players[0]->Transform()->Position().x;
    stick->SetScriptedDirection({1.f, 0.f});
    Frames(1.f);
    EXPECT_GT(players[0]->Transform()->Position().x, startX + 1.f);

    // The root that stayed still saves what it holds.
    Engine::Application::RaisePause(true);
    EXPECT_EQ(nlohmann::json::parse(StorageTest::ReadBytes(SaveFile()))["SaveRecord"]["Gold"], gold);
}

INSTANTIATE_TEST_SUITE_P(Loads, StageReload,
                         ::testing::Values(ReloadCase{"SameStageBetweenFrames", "stage1", false, 1},
                                           ReloadCase{"SameStageFromAFrame", "stage1", true, 1},
                                           ReloadCase{"NextStageFromAFrame", "stage2", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Gives each test a temporary folder, a running world and a display over it, while one loaded
 * content set is shared by the suite. SetUp points the save folder at the temporary folder, hands
 * content and settings to the world and then calls StartRun, which needs all three in place. A
 * test fills the table with UseTable and may edit the record before it calls Flow, because that
 * call begins the flow on whatever is there. The panel getters and path helpers look their objects
 * up on each call, so they still work after a test has rebuilt the display.
 */
#pragma once
// The quest panels as the stage has them: the game's own heads-up display built from its
// templates over a running game root on a fresh save (stage 1, 200 gold), stored settings in
// the same folder, and a small quest table of the test's own in the data holder.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Content/ContentSet.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/Storage/TempFolder.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/TapByPath.h"
#include "Engine/UI/Text.h"
#include "Managers/CurrencyManager.h"
#include "Managers/DataManager.h"
#include "Managers/GameManager.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPoolManager.h"
#include "Support/ContentTypes.h"
#include "UI/Quests/QuestFlow.h"
#include "UI/Quests/UI_Panel_Quest.h"
#include "UI/Quests/UI_Panel_QuestClear.h"
#include "UI/Quests/UI_Panel_QuestClearThumbnail_PopUp.h"
#include "UI/Quests/UI_Panel_QuestInfoItem.h"
#include "UI/Quests/UI_QuestMain.h"
#include "UI/Quests/UI_QuestThumnail.h"
#include "UI/UIManager.h"
#include "UI/UI_Panel_Main.h"

namespace QuestTest {

inline constexpr float Frame = 1.f / 60.f;
// kMain and kWindow end in a slash and kCard and kReward do not, so tests append "Header/Title" to
// one kind and "/Progress" to the other. kMain has to stay first, since the others are built from
// its value.
inline const std::string kMain = "UI_HUD/BranchCanvasGame/UI_Panel_Main/";
inline const std::string kCard = kMain + "Quest/Thumbnail";
inline const std::string kWindow = kMain + "Quest/MainWindow/Window/";
inline const std::string kReward = kMain + "QuestReward/Tap";

// The order here is the order of the cells in each row given to UseTable. A row must fill all 15,
// with empty strings for what it leaves out.
inline const std::vector<std::string> kColumns{"Stage",       "List",      "Index",    "Goal",       "Count",
                                               "Description", "Icon",      "Reward",   "RewardType", "Reward2",
                                               "Reward2Type", "ListTitle", "ListIcon", "ListReward", "ListRewardType"};

class Fixture : public ::testing::Test {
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
        // Load errors are checked here and not in the static set-up, so that each test reports
        // them. A fatal failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(TestSupport::WithoutShowcase(content->Errors()).empty());
        Engine::Time::SetMaximumDeltaTime(1.f);
        GameManager::ConfigureSaveFolder(dir.path);
        world.UseContent(*content);
        settings.emplace(dir.path);
        world.SetSettings(&*settings);
        StartRun();
    }
    // The save folder is set through a static call and would outlast the fixture, so it is cleared
    // before dir is destroyed.
    void TearDown() override { GameManager::ConfigureSaveFolder(std::nullopt); }

    // A game root on the save in the folder and the heads-up display, as a stage start has them.
    void StartRun() {
        // The game root comes first because Record() goes through GameManager::Instance(). The
        // data holder receives the table's address, so rows applied later are still found,
        // provided that happens before Flow().
        scenes.CreateGameObject("GameRoot")->AddComponent<GameManager>();
        Record().CurrentStageLevel = 1;
        hud = scenes.Instantiate(*content->FindTemplate("UI_HUD"));
        CurrencyManager::Instance().RegisterReference();
        CurrencyManager::Instance().Initialize();
        DataManager::Instance()->QuestData = &table;
    }
    // The table: rows of (Stage, List, Index, Goal, Count, Description, Icon, Reward, RewardType,
    // Reward2, Reward2Type, ListTitle, ListIcon, ListReward, ListRewardType).
    void UseTable(const GameData::Grid& rows) { table.ApplyData(kColumns, rows); }
    // The quest flow of the display, begun.
    QuestFlow* Flow() {
        QuestFlow* flow = scenes.FindObjectOfType<QuestFlow>(true);
        if (flow) flow->Begin();
        return flow;
    }

    SaveRecord& Record() { return GameManager::Instance()->SaveRecord(); }
    static int Gold() { return CurrencyManager::Instance().Gold(); }
    UI_Panel_Main* Main() { return UIManager::Instance()->UI_Panel_Main(); }
    UI_Panel_Quest* QuestPanel() { return Main()->UI_Panel_Quest.Get(); }
    UI_QuestThumnail* Card() { return QuestPanel()->ThumbnailQuest(); }
    UI_QuestMain* Window() { return QuestPanel()->MainQuest(); }
    UI_Panel_QuestClear* RewardPanel() { return Main()->UI_Panel_QuestClear.Get(); }
    UI_Panel_QuestClearThumbnail_PopUp* PopUps() { return Main()->UI_Panel_QuestClearThumbnail_PopUp.Get(); }
    UI_Panel_QuestInfoItem* Row(size_t i) { return Window()->uiPanelQuestInfoItems.at(i).Get(); }

    Engine::GameObject* At(const std::string& path) { return Engine::UI::FindByPath(scenes, path); }
    // A path that leads nowhere counts as not shown, the same as an object that is inactive itself
    // or under an inactive parent.
    bool Shown(const std::string& path) {
        Engine::GameObject* go = At(path);
        return go && go->ActiveInHierarchy();
    }
    // A missing object or text yields a message with the path, so a failed comparison says where
    // it looked.
    std::string TextAt(const std::string& path) {
        Engine::GameObject* go = At(path);
        Engine::Text* text = go ? go->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : "<no text at " + path + ">";
    }
    bool Tap(const std::string& path) { return Engine::UI::TapButtonAtPath(scenes, path); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(Frame);
    }

    static inline Engine::ContentSet* content = nullptr;
    StorageTest::TempFolder dir;
    Engine::World world;
    // These references bind to parts of world, so world must stay declared above them.
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameLoop& loop = world.Loop();
    std::optional<Engine::StoredSettings> settings;
    Engine::GameObject* hud = nullptr;
    GameData table;
};

}  // namespace QuestTest

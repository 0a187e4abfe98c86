// Going on to the next stage: which record a stage arrives at afresh, which stage a saved game
// opens on, and the trip itself on the shipped stages (the question, the bay started from the
// game root that stayed with the bay's own data, a fresh stage part of the record that is
// saved at once, and the way back by starting over).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Buildings/Kitchen.h"
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Creatures/Monster.h"
#include "Creatures/Player.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Managers/CurrencyManager.h"
#include "Managers/DataManager.h"
#include "Managers/GameManager.h"
#include "Stages/BuildingController.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneController.h"
#include "Stages/StageController.h"
#include "Stages/CameraController.h"
#include "Stages/StageTravel.h"
#include "Support/FirstStage.h"
#include "UI/Settings/ProgressReset.h"
#include "UI/StageBanner.h"

namespace {

namespace fs = std::filesystem;

// A record with something in every part a trip resets and every part it keeps.
SaveRecord PlayedFirstStage() {
    // The values are picked so that a change shows: 1234 gold is well above the 300 a fresh stage
    // begins with, and the goods are spread over a bag (5), a kitchen's input (7) and a stand's
    // output (6), so a summary that missed one of the three stores would not reach 18.
    SaveRecord r;
    r.CurrentStageLevel = 1;
    r.Gold = 1234;
    r.RedGem = 4;
    r.Diamond = 2;
    r.first_CurrentStage = true;
    r.first_food_sales = true;
    r.InitialTutorialClear = true;
    r.PopUpTutorialClear[3] = true;
    r.CurrentPlayerLevel = 3;
    r.CreatureItems["Player"]["Material_A"] = 5;
    r.BuildingInputItems["KitchenA_A"]["Material_A"] = 7;
    r.BuildingOutputItems["StandA_A"]["ProductA_A"] = 6;
    r.CurrentBuildingLevel["KitchenA_A"] = 2;
    r.CurrentBuildingOption1Level["KitchenA_A"] = 3;
    r.CurrentBuildingOption2Level["KitchenA_A"] = 2;
    // Neither 9 here nor the quest index 2 below is a value a fresh stage part holds (0 and -1),
    // so a reset that skipped one of them is caught.
    r.ActiveStatusSettingIndex = 9;
    r.BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Active;
    r.BuildingActiveStatuses["StandA_A"] = EActiveStatus::Active;
    r.HuntingZoneActiveStatuses["HuntingZone_A"] = EActiveStatus::Active;
    r.RequiredMoneyForBuildingActive["KitchenB_B"] = 40;
    r.RequiredMoneyForHuntingZoneActive["HuntingZone_B"] = 20;
    r.CurrentListQuestIndex = 2;
    r.QuestClearStatuses[1][0] = true;
    r.ListQuestClearStatuses[1][0] = true;
    r.QuestCurrentGoalCounts[1][0] = 3;
    return r;
}

TEST(StageArrival, OnlyALaterStageThanTheRecordsStartsAfresh) {
    struct Case {
        const char* name;
        int recordLevel, stageLevel;
        bool arrives;
    };
    const Case cases[] = {
        {"TheNextStage", 1, 2, true},
        {"TheSameStageAgain", 2, 2, false},
        {"AnEarlierStage", 2, 1, false},
        // A first game's record names no stage yet: it is not a trip (gold stays 200).
        {"AFirstGame", 0, 1, false},
        {"AFirstGameOnTheBay", 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a record of its own, because an arrival changes it in place. Only the
        // level is overridden; the rest stays as played.
        SaveRecord r = PlayedFirstStage();
        r.CurrentStageLevel = c.recordLevel;
        EXPECT_EQ(StageTravel::Arrive(r, c.stageLevel), c.arrives);
        // A refusal has to leave the record alone, not just return false: in the same-stage case
        // (2 onto 2) the gold is still 1234, the level still 2 and the building statuses are still
        // there.
        EXPECT_EQ(r.Gold, c.arrives ? 300 : 1234);
        EXPECT_EQ(r.CurrentStageLevel, c.arrives ? c.stageLevel : c.recordLevel);
        EXPECT_EQ(r.BuildingActiveStatuses.empty(), c.arrives);
    }
}

TEST(StageArrival, TheStagePartStartsAfreshAndTheRestComesAlong) {
    SaveRecord r = PlayedFirstStage();
    ASSERT_TRUE(StageTravel::Arrive(r, 2));
    EXPECT_EQ(r.Gold, 300);
    EXPECT_TRUE(r.CreatureItems.empty());
    EXPECT_TRUE(r.BuildingInputItems.empty());
    EXPECT_TRUE(r.BuildingOutputItems.empty());
    EXPECT_TRUE(r.CurrentBuildingLevel.empty());
    EXPECT_TRUE(r.CurrentBuildingOption1Level.empty());
    EXPECT_TRUE(r.CurrentBuildingOption2Level.empty());
    EXPECT_TRUE(r.RequiredMoneyForBuildingActive.empty());
    EXPECT_TRUE(r.RequiredMoneyForHuntingZoneActive.empty());
    EXPECT_TRUE(r.QuestClearStatuses.empty());
    EXPECT_TRUE(r.ListQuestClearStatuses.empty());
    EXPECT_TRUE(r.QuestCurrentGoalCounts.empty());
    EXPECT_EQ(r.ActiveStatusSettingIndex, 0);
    // The list quest index goes back to -1, not to 0 like the unlock index above it, so the two
    // resets cannot share one value.
    EXPECT_EQ(r.CurrentListQuestIndex, -1);
    // Both status maps too: the bay's buildings carry the village's keys.
    EXPECT_TRUE(r.BuildingActiveStatuses.empty());
    EXPECT_TRUE(r.HuntingZoneActiveStatuses.empty());
    // What comes along.
    EXPECT_EQ(r.RedGem, 4);
    EXPECT_EQ(r.Diamond, 2);
    EXPECT_TRUE(r.first_CurrentStage);
    EXPECT_TRUE(r.first_food_sales);
    EXPECT_TRUE(r.InitialTutorialClear);
    // One popup was marked as seen in the played record, so a size of 1 means that the map came
    // along without being emptied or added to.
    EXPECT_EQ(r.PopUpTutorialClear.size(), 1u);
    EXPECT_EQ(r.CurrentPlayerLevel, 3);
    EXPECT_EQ(r.CurrentStageLevel, 2);
}

// What the question tells before the trip: what stays behind and what comes along.
TEST(StageArrival, TheSummaryCountsWhatIsLeftBehindAndWhatComesAlong) {
    struct Case {
        const char* name;
        // The edit runs on a fresh played record, so a case names only what differs from 1234
        // gold, 5 + 7 + 6 goods, 4 red gems and 2 diamonds. The first case adds 130 coins on the
        // desk: 1234 - 300 = 934 gold is left, and the coins are counted apart, so the goods stay
        // at 18.
        std::function<void(SaveRecord&)> edit;
        StageTravel::Summary expected;
    };
    const Case cases[] = {
        {"a played village: gold above 300, coins on the desk, goods carried and in stock",
         [](SaveRecord& r) { r.BuildingOutputItems["ManagementDesk"]["Money"] = 130; },
         {934, 130, 18, 300, 4, 2, false, false}},
        {"less gold than the bay starts with leaves none behind",
         [](SaveRecord& r) {
             // 120 is below the 300 of the fresh stage, so the gold left behind is 0 and not -180.
             // With the three item stores emptied, the goods fall to 0 as well.
             r.Gold = 120;
             r.CreatureItems.clear();
             r.BuildingInputItems.clear();
             r.BuildingOutputItems.clear();
         },
         {0, 0, 0, 300, 4, 2, false, false}},
        {"fruit left on a hunting ground is left behind too",
         [](SaveRecord& r) { r.BuildingOutputItems["HuntingZone_B"]["Material_B"] = 3; },
         {934, 0, 21, 300, 4, 2, false, false}},
        {"a stored count below 0 (a broken save) counts as none",
         [](SaveRecord& r) {
             // Each negative count is taken as 0 by itself and does not pull the others down: the
             // bag's -9 adds nothing, which leaves 7 + 6 = 13 goods, while the desk's coins and
             // the red gems read 0.
             r.BuildingOutputItems["ManagementDesk"]["Money"] = -50;
             r.CreatureItems["Player"]["Material_A"] = -9;
             r.RedGem = -3;
         },
         {934, 0, 13, 300, 0, 2, false, false}},
        {"huge stores stay within a number",
         [](SaveRecord& r) {
             // This replaces the 6 already stored under that key. Two maximum counts plus the 5
             // and 7 elsewhere would overflow an int, so the expected total stops at the largest
             // int.
             r.BuildingOutputItems["StandA_A"]["ProductA_A"] = std::numeric_limits<int>::max();
             r.BuildingOutputItems["StandB_B"]["ProductB_B"] = std::numeric_limits<int>::max();
         },
         {934, 0, std::numeric_limits<int>::max(), 300, 4, 2, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveRecord r = PlayedFirstStage();
        c.edit(r);
        // The loop compares the six numbers of the summary. The two flags at the end of each
        // expected value are not compared here; the wording about who comes along is checked on
        // the real panel further down.
        const StageTravel::Summary s = StageTravel::Summarize(r, false, false);
        EXPECT_EQ(s.goldLeft, c.expected.goldLeft);
        EXPECT_EQ(s.coinsLeft, c.expected.coinsLeft);
        EXPECT_EQ(s.goodsLeft, c.expected.goodsLeft);
        EXPECT_EQ(s.gold, c.expected.gold);
        EXPECT_EQ(s.redGems, c.expected.redGems);
        EXPECT_EQ(s.diamonds, c.expected.diamonds);
    }
}

TEST(StageArrival, ASavedGameOpensOnTheLaterStageItNames) {
    // The scenes are registered with empty builders because the question is only which scene name
    // belongs to a level. Nothing is loaded, and level 3 has no scene, so a record that names it
    // opens nothing else.
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    scenes.RegisterScene(1, "stage1", [](Engine::SceneManager&) {});
    scenes.RegisterScene(2, "stage2", [](Engine::SceneManager&) {});
    struct Case {
        const char* name;
        int recordLevel, loadedLevel;
        // An empty value means that the loaded stage is kept. Only a record with a later level
        // than the loaded one, and with a registered scene for it, names a scene: 2 against 1
        // gives stage2, while 1 against 2 gives nothing.
        std::optional<std::string> opens;
    };
    const Case cases[] = {
        {"SavedOnTheBay", 2, 1, "stage2"},
        {"SavedOnTheLoadedStage", 1, 1, std::nullopt},
        {"AFirstGame", 0, 1, std::nullopt},
        // The loaded stage is later than the save's: it is arrived at, not left.
        {"SavedOnAnEarlierStage", 1, 2, std::nullopt},
        {"SavedOnAStageTheGameHasNot", 3, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveRecord r;
        r.CurrentStageLevel = c.recordLevel;
        EXPECT_EQ(StageTravel::RecordedStageScene(r, c.loadedLevel, scenes), c.opens);
    }
}

class StageTrip : public ::testing::Test {
protected:
    // The game goes while the save folder still exists, since anything it writes on its way out
    // needs that folder.
    void TearDown() override { stage.reset(); }

    void Start(const SaveRecord& record) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement. The
        // save is therefore complete on disk before the stage below is built from that folder.
        std::ofstream(saves.path / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
        // The old stage has to be gone before the next one is made: the assignment alone would
        // construct the new one first and have both alive for a while.
        stage.reset();
        stage = std::make_unique<TestSupport::FirstStage>(1, saves.path);
        // A fatal assertion in a helper leaves only the helper, not the test that called it. The
        // first error is read only when the list is not empty.
        ASSERT_TRUE(stage->errors.empty()) << stage->errors.front();
    }
    void RunFor(double seconds) {
        // The tiny amount taken off absorbs rounding in the summed frame times. Without it, a
        // clock that ends a hair below the target would run one frame more than asked for.
        const double until = Engine::Time::Now() + seconds - 1e-9;
        while (Engine::Time::Now() < until) stage->Frame();
    }
    // The stage root is looked up at each call and not kept, because a scene load replaces it; a
    // stored pointer would still name the first stage's root after the trip.
    StageController* Root() const { return stage->scenes->FindObjectOfType<StageController>(); }
    std::string Scene() const { return stage->scenes->ActiveScene().Name(); }
    // The record belongs to the game root, so a root has to exist when this is called. The result
    // is a reference: what a test writes through it changes the running game, not a copy.
    SaveRecord& Record() { return GameManager::InstanceIfAny()->SaveRecord(); }
    nlohmann::json SavedRecord() const {
        // This reads the file and not the running record, so it can tell whether a change was
        // really written out.
        std::ifstream in(saves.path / "save.json");
        return nlohmann::json::parse(in)["SaveRecord"];
    }
    std::string StatusOf(const std::string& key) {
        const auto& buildings = Root()->BuildingController()->Buildings();
        // A key that is not listed and a building that is not an unlockable zone both end in the
        // same fallback text, so a wrong key fails as a readable mismatch and not as a crash.
        if (const auto b = buildings.find(key); b != buildings.end())
            if (auto* zone = dynamic_cast<UnlockableBuildingZone*>(b->second.Get()))
                return Engine::EnumToString(zone->ActiveStatus());
        return "(none)";
    }
    // The name of the template the building under `key` was made from (its root keeps it).
    std::string TemplateOf(const std::string& key) {
        const auto& buildings = Root()->BuildingController()->Buildings();
        const auto b = buildings.find(key);
        return b == buildings.end() ? "(none)" : b->second->GameObject()->Name();
    }

    StorageTest::TempFolder saves;
    std::unique_ptr<TestSupport::FirstStage> stage;
};

TEST_F(StageTrip, TheQuestionLeadsToTheBayWhichStartsAfreshFromTheRootThatStayed) {
    Start(PlayedFirstStage());
    ASSERT_EQ(Scene(), "stage1");
    EXPECT_EQ(StatusOf("KitchenA_A"), "Active");
    // The address of the root is kept to compare after the trip: the bay has to run under the very
    // same object, not under one that came with its scene.
    GameManager* root = GameManager::InstanceIfAny();
    StageTravel* travel = StageTravel::Find();
    ASSERT_NE(travel, nullptr);

    // Asked and declined: nothing happens.
    ASSERT_TRUE(StageTravel::GoToNextStage());
    EXPECT_TRUE(travel->IsAsking());
    ASSERT_TRUE(travel->cancelButton->Tap());
    EXPECT_FALSE(travel->IsAsking());
    // The frames give a load that was wrongly asked for the time to happen, so the checks below
    // mean more than that nothing changed at the moment of the tap.
    RunFor(0.5);
    EXPECT_EQ(Scene(), "stage1");
    EXPECT_EQ(Record().Gold, 1234);

    ASSERT_TRUE(StageTravel::GoToNextStage());
    ASSERT_TRUE(travel->confirmButton->Tap());
    // The tap only asks for the trip. The reset to 300 belongs to the arrival, so the record still
    // holds 1234 until the frames below have replaced the scene.
    EXPECT_EQ(Record().Gold, 1234) << "the stage goes on until its scene is replaced";
    RunFor(0.5);

    ASSERT_EQ(Scene(), "stage2");
    EXPECT_EQ(GameManager::InstanceIfAny(), root);
    EXPECT_EQ(Root()->CustomSettings().StageLevel, 2);
    EXPECT_EQ(Record().CurrentStageLevel, 2);
    EXPECT_EQ(Record().Gold, 300);
    EXPECT_EQ(CurrencyManager::Instance().Gold(), 300);
    EXPECT_EQ(CurrencyManager::Instance().RedGem(), 4);
    EXPECT_TRUE(Record().UpgradeZoneTrigger);
    EXPECT_TRUE(Record().second_CurrentStage);
    // The bay's own buildings, all to be bought, from the bay's templates.
    EXPECT_EQ(DataManager::Instance()->levelTemplateSo->Name(), "LevelTemplate2");
    // Both stages use the key KitchenA_A, so the key alone cannot tell which kitchen was built.
    // The template's name can: it is Kitchen2_A here and Kitchen_A in the first village.
    EXPECT_EQ(TemplateOf("KitchenA_A"), "Kitchen2_A");
    for (const char* key : {"KitchenA_A", "KitchenB_B", "KitchenC_C", "StandA_A"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(StatusOf(key), "Lock");
    }
    EXPECT_TRUE(Record().BuildingActiveStatuses.empty());
    EXPECT_EQ(Record().ActiveStatusSettingIndex, 0) << "the banana grove opens the bay's list";
    // Indexing adds an empty bag when the player has no entry, so the check holds both for a
    // missing bag and for one with nothing in it.
    EXPECT_TRUE(Record().CreatureItems["Player"].empty()) << "the bag came empty";
    // Saved at once, on the bay.
    const nlohmann::json saved = SavedRecord();
    EXPECT_EQ(saved["CurrentStageLevel"], 2);
    EXPECT_EQ(saved["Gold"], 300);
    EXPECT_TRUE(saved["BuildingActiveStatuses"].empty());

    // The bay's grounds hold the bay's monsters at the second stage's health.
    for (const auto& [key, zone] : Root()->HuntingZoneController()->HuntingZones()) {
        SCOPED_TRACE(key);
        // Without this, a zone with no monsters would pass, as the loop below would have nothing
        // to check.
        ASSERT_FALSE(zone->CurrentSpawnedMonsters().empty());
        for (const auto& m : zone->CurrentSpawnedMonsters()) {
            auto* monster = dynamic_cast<Monster*>(m.Get());
            ASSERT_NE(monster, nullptr);
            const int expected = monster->MaterialType() == EMaterialType::C   ? 280
                                 : monster->MaterialType() == EMaterialType::B ? 190
                                                                               : 30;
            EXPECT_EQ(monster->HealthModule()->MaxHealth(), expected);
        }
    }

    // The bay is the last stage: there is nowhere to go on to.
    EXPECT_FALSE(StageTravel::GoToNextStage());
    // The panel is looked up again because the one found on the first stage belonged to the scene
    // that was replaced.
    ASSERT_NE(StageTravel::Find(), nullptr);
    EXPECT_FALSE(StageTravel::Find()->IsAsking());
}

TEST_F(StageTrip, TheQuestionSaysWhatIsLeftBehindAndWhatComesAlong) {
    SaveRecord r = PlayedFirstStage();
    r.BuildingOutputItems["ManagementDesk"]["Money"] = 130;
    Start(r);
    // This flag adds the cashier to the arrival text. It is set before the question opens, so the
    // first text already names him; the second flag is set later, with the question open.
    stage->settings->SetInt("unlock_sale", 1);
    StageTravel* travel = StageTravel::Find();
    ASSERT_NE(travel, nullptr);
    ASSERT_TRUE(StageTravel::GoToNextStage());
    ASSERT_NE(travel->leftBehindText.Get(), nullptr) << "the template names both texts";
    ASSERT_NE(travel->arrivalText.Get(), nullptr);
    EXPECT_EQ(travel->leftBehindText->GetText(),
              "<sprite=0> 934 gold above the 300 you start with\n<sprite=158> 130 coins on the desk\n"
              "18 fruit and cans\nThe village's buildings and upgrades");
    EXPECT_EQ(travel->arrivalText->GetText(), "<sprite=0> 300   <sprite=4> 4   <sprite=2> 2\nYour cashier comes along");

    // Coins landing while the question is open are counted as they land.
    Record().Gold += 16;
    RunFor(0.05);
    EXPECT_EQ(travel->leftBehindText->GetText().rfind("<sprite=0> 950 gold", 0), 0u)
        << travel->leftBehindText->GetText();
    stage->settings->SetInt("unlock_deliver", 1);
    RunFor(0.05);
    EXPECT_EQ(travel->arrivalText->GetText(),
              "<sprite=0> 300   <sprite=4> 4   <sprite=2> 2\nYour cashier and delivery man come along");
}

// Arriving is greeted: the banner names the bay, and the camera starts wide over the pier and
// glides in to the player.
TEST_F(StageTrip, TheArrivalNamesTheStageAndTheCameraGlidesInToThePlayer) {
    Start(PlayedFirstStage());
    RunFor(0.2);
    // The first stage's settled view size is the yardstick for the bay: the opening view has to
    // exceed it by more than 1, and the final one is bounded by a multiple of it.
    const float size = Engine::Camera::Main()->OrthographicSize();
    ASSERT_TRUE(StageTravel::GoToNextStage());
    ASSERT_TRUE(StageTravel::Find()->confirmButton->Tap());
    // The wait has to be long enough for the scene to load but short enough to catch the camera
    // still out over the pier and the banner still up.
    RunFor(0.3);
    ASSERT_EQ(Scene(), "stage2");
    StageBanner* banner = stage->scenes->FindObjectOfType<StageBanner>(true);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Showing(), StageBanner::Moment::Arrival);
    EXPECT_EQ(banner->titleText->GetText(), "The Bay");
    const Player* player = stage->scenes->FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    const auto distanceToPlayer = [&] {
        // The main camera is looked up at each call, while the player is the one found on the bay.
        // Only x and y count, as the camera's depth says nothing about how well it is centred.
        const Engine::Vector3 c = Engine::Camera::Main()->Transform()->Position(), p = player->Transform()->Position();
        return std::hypot(c.x - p.x, c.y - p.y);
    };
    EXPECT_GT(distanceToPlayer(), 3.f) << "the camera starts away from the player";
    EXPECT_GT(Engine::Camera::Main()->OrthographicSize(), size + 1.f) << "and wider";

    RunFor(6.0);
    EXPECT_EQ(banner->Showing(), StageBanner::Moment::None) << "gone by itself";
    // Back in the framing's hands: the player a little below the middle, the view no wider
    // than the framing lets it zoom out.
    const auto* controller = Engine::Camera::Main()->GetComponent<CameraController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->SpecificCameraOnline());
    EXPECT_LT(distanceToPlayer(), 0.35f * size) << "the camera came back to the player";
    EXPECT_LE(Engine::Camera::Main()->OrthographicSize(), size * 1.45f + 0.01f) << "zoomed back in";
}

TEST_F(StageTrip, AGameSavedOnTheBayStartsThereAsItWasLeft) {
    SaveRecord r;
    r.CurrentStageLevel = 2;
    r.Gold = 555;
    r.InitialTutorialClear = true;
    r.BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Active;
    // The game is always started on stage 1, so reaching stage2 below is the work of the saved
    // level. The gold of 555 is neither 200 nor 300, which tells a kept record from either kind of
    // fresh start.
    Start(r);
    RunFor(0.2);
    ASSERT_EQ(Scene(), "stage2");
    EXPECT_EQ(Record().Gold, 555) << "not a trip: nothing starts afresh";
    for (const StageBanner* banner : stage->scenes->FindObjectsOfType<StageBanner>(true))
        EXPECT_EQ(banner->Showing(), StageBanner::Moment::None) << "and no arrival to greet";
    EXPECT_EQ(StatusOf("KitchenA_A"), "Active");
    EXPECT_EQ(TemplateOf("KitchenA_A"), "Kitchen2_A");
}

TEST_F(StageTrip, StartingOverOnTheBayGoesBackToTheFirstVillageWithItsOwnData) {
    SaveRecord r;
    r.CurrentStageLevel = 2;
    r.Gold = 555;
    Start(r);
    RunFor(0.2);
    ASSERT_EQ(Scene(), "stage2");
    // The reset comes before the load, so that the village starts from the cleared record; with
    // level 2 still in it, the game would be a saved game of the bay.
    ASSERT_TRUE(ProgressReset::Run().ok);
    stage->scenes->LoadScene(ProgressReset::FirstStageScene);
    RunFor(0.2);
    ASSERT_EQ(Scene(), "stage1");
    // 200 is a first game's gold. An arrival would have given 300, so this also shows that going
    // back is not treated as a trip.
    EXPECT_EQ(Record().Gold, 200);
    EXPECT_EQ(Record().CurrentStageLevel, 1);
    EXPECT_EQ(DataManager::Instance()->levelTemplateSo->Name(), "LevelTemplate");
    EXPECT_EQ(TemplateOf("KitchenA_A"), "Kitchen_A");
}

}  // namespace

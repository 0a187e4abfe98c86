// The tutorial, the quests and the workers through the command line, by taps alone: a first
// run opens on the introduction, a saved game takes the tutorial up where it stands, a worker
// is bought once and kept across runs, and the quests' progress is in the dump and the save.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "App/StageRun.h"

namespace {

// Object paths as the command line's input script takes them: a tap names the object to press, and
// a wrong path would leave the game untouched and the expectations below unmet.
const std::string kIntro = "UI_HUD/BranchCanvasTutorial/UI_Tutorial/Intro/Tap";
const std::string kWorkers = "UI_HUD/BranchCanvasGame/UI_Panel_Main/Workers/";
const std::string kCashier = kWorkers + "Panel/Body/Cashier/Buy";
const std::string kDelivery = kWorkers + "Panel/Body/Delivery/Buy";

// Turns time and path pairs into the array an input script is made of, one {"t", "tap"} object per
// pair in the order given. The result is a plain array, so a test can push walkTo entries after
// the taps.
nlohmann::json Taps(std::initializer_list<std::pair<double, std::string>> taps) {
    nlohmann::json script = nlohmann::json::array();
    for (const auto& [t, path] : taps) script.push_back({{"t", t}, {"tap", path}});
    return script;
}

class ProgressRun : public AppTest::StageRun {
protected:
    // Reads the settings from their own file beside the save. A missing file gives an empty
    // object, so looking up a key then yields null and fails the comparison instead of throwing.
    nlohmann::json Settings() const {
        std::ifstream in(Saves() / "settings.json");
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
    }
};

// Three runs share one save folder. The first taps nothing, so the introduction must still be up
// in the second, which reads it with three taps; the third proves that the reading was saved.
TEST_F(ProgressRun, AFirstRunOpensOnTheIntroductionAndItsTapsStartTheFirstStep) {
    nlohmann::json dump = Run(nlohmann::json::array(), 0.5, "first");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(dump["tutorial"]["intro"], true);
    EXPECT_EQ(dump["tutorial"]["step"], 0);
    EXPECT_EQ(dump["tutorial"]["steps"], 6);
    EXPECT_EQ(dump["tutorial"]["done"], false);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(dump["workers"], (nlohmann::json{{"cashier", false}, {"deliveryMen", 0}}));
    EXPECT_EQ(dump["quests"]["stage"], 1);
    EXPECT_EQ(dump["quests"]["currentList"], 1);
    EXPECT_EQ(dump["quests"]["stageCleared"], false);
    ASSERT_FALSE(dump["quests"]["quests"].empty());

    dump = Run(Taps({{0.2, kIntro}, {0.4, kIntro}, {0.6, kIntro}}), 1.0, "read");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(dump["tutorial"]["intro"], false);
    EXPECT_EQ(dump["tutorial"]["step"], 0);
    EXPECT_EQ(dump["saveRecord"]["third_tutorial_tap"], true);

    // Read once, the introduction is not shown again.
    dump = Run(nlohmann::json::array(), 0.5, "again");
    EXPECT_EQ(dump["tutorial"]["intro"], false);
    EXPECT_EQ(dump["tutorial"]["step"], 0);
}

// The walk is pushed after the three taps, at 0.5 s, once the last tap at 0.4 s has closed the
// introduction. Opening one place moves two counters: the tutorial's step from 0 to 1 and the
// first quest's progress to 1.
TEST_F(ProgressRun, OpeningTheKitchenDoesTheFirstStepAndCountsForTheFirstQuest) {
    nlohmann::json script = Taps({{0.2, kIntro}, {0.3, kIntro}, {0.4, kIntro}});
    script.push_back({{"t", 0.5}, {"walkTo", "KitchenA_A/unlock"}});
    nlohmann::json dump = Run(script, 12, "kitchen");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ASSERT_EQ(dump["saveRecord"]["BuildingActiveStatuses"]["KitchenA_A"], "Active") << result.output;
    EXPECT_EQ(dump["tutorial"]["step"], 1) << "the meadow is next";
    EXPECT_EQ(dump["quests"]["quests"][0]["goalType"], "OpenBuildings");
    EXPECT_EQ(dump["quests"]["quests"][0]["progress"], 1);

    // Quit and start again: the tutorial is taken up at the meadow, not at the kitchen.
    dump = Run(nlohmann::json::array(), 0.5, "again");
    EXPECT_EQ(dump["tutorial"]["step"], 1);
    EXPECT_EQ(dump["tutorial"]["intro"], false);
}

// One long run plays the whole loop. Each walk starts at a fixed time, so the gap to the next one
// is the time allowed for walking, hunting, cooking or selling: the kitchen has from 0.5 to 10 s,
// the desk from 105 to 150 s. A slower game needs wider gaps here.
TEST_F(ProgressRun, AFreshSavePlayedThroughTheTutorialsStepsReachesItsEndAndThePlayerIsPaidForTheFirstList) {
    nlohmann::json script = Taps({{0.2, kIntro}, {0.3, kIntro}, {0.4, kIntro}});
    // Both helpers append to the script by reference, so the entries stand in the order of the
    // calls.
    auto walk = [&script](double t, nlohmann::json to) { script.push_back({{"t", t}, {"walkTo", std::move(to)}}); };
    auto tap = [&script](double t, const std::string& path) { script.push_back({{"t", t}, {"tap", path}}); };
    // Where the hand points, step by step.
    walk(0.5, "KitchenA_A/unlock");
    walk(10, "HuntingZone_A/unlock");
    walk(22, "HuntingZone_A/centre");
    walk(45, "KitchenA_A/playerTrade");
    walk(75, "StandA_A/unlock");
    walk(90, "StandA_A/playerTrade");
    walk(105, "ManagementDesk/payment");
    // Then the quest window: every row's reward (the rows stay where they are while it is open).
    const std::string window = "UI_HUD/BranchCanvasGame/UI_Panel_Main/Quest/";
    // The window has to be open before its rows can be tapped. The claims follow at 150.5, 150.7,
    // 150.9 and 151.1 s, then the list's reward at 151.5 s and the reward panel at 152 s, a second
    // before the run ends.
    tap(150, window + "Thumbnail");
    for (int i = 0; i < 4; ++i)
        tap(150.5 + 0.2 * i, window + "MainWindow/Window/Rows/Row" + std::to_string(i) + "/Claim");
    tap(151.5, window + "MainWindow/Window/Reward/Button");
    tap(152, "UI_HUD/BranchCanvasGame/UI_Panel_Main/QuestReward/Tap");
    const nlohmann::json dump = Run(script, 153, "tutorial");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(dump["tutorial"]["done"], true);
    // Steps count from 0, so with six of them a finished tutorial stands at 6, one past the last.
    EXPECT_EQ(dump["tutorial"]["step"], 6);
    EXPECT_EQ(dump["saveRecord"]["InitialTutorialClear"], true) << "the desk served: the tutorial is over";
    EXPECT_EQ(dump["saveRecord"]["first_food_sales"], true);

    // The first list's four quests came with the tutorial's loop; their rewards (30, 20, 20,
    // 40) and the list's (100) were paid by taps.
    std::map<int, nlohmann::json> quests;
    // Keyed by each quest's own index, so the checks do not lean on the order of the dump. A quest
    // that is absent reads as null below and fails its two expectations.
    for (const auto& q : dump["quests"]["quests"]) quests[q["index"].get<int>()] = q;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quests[i]["complete"], true) << "quest " << i;
        EXPECT_EQ(quests[i]["claimed"], true) << "quest " << i;
    }
    EXPECT_EQ(dump["quests"]["currentList"], 2);
    EXPECT_EQ(dump["saveRecord"]["ListQuestClearStatuses"]["1"]["1"], true);
    const int spent = dump["counters"]["goldSpent"].get<int>(), collected = dump["counters"]["goldCollected"].get<int>();
    // The gold must add up: the 200 at the start, less what was spent, plus what was collected,
    // plus 30 + 20 + 20 + 40 + 100 = 210 in rewards. The sum holds only while the collected
    // counter leaves the quest rewards out.
    EXPECT_EQ(dump["gold"].get<int>(), 200 - spent + collected + 210);
}

// The first save has no step number, only open places, so the step must be worked out from them:
// the kitchen passes step 0 and the meadow step 1, which leaves 2. The second names no open place
// at all, and the finished flag alone must give 6.
TEST_F(ProgressRun, ASavedGameTakesTheTutorialUpWhereItStandsAndADoneOneIsSkipped) {
    WriteSave({{"third_tutorial_tap", true},
               {"BuildingActiveStatuses", {{"KitchenA_A", "Active"}}},
               {"HuntingZoneActiveStatuses", {{"HuntingZone_A", "Active"}}}});
    nlohmann::json dump = Run(nlohmann::json::array(), 0.5, "halfway");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(dump["tutorial"]["step"], 2) << "kitchen and meadow open: the first kill is next, not step 0";
    EXPECT_EQ(dump["tutorial"]["done"], false);

    WriteSave({{"InitialTutorialClear", true}});
    dump = Run(nlohmann::json::array(), 0.5, "done");
    EXPECT_EQ(dump["tutorial"]["done"], true);
    EXPECT_EQ(dump["tutorial"]["intro"], false);
    EXPECT_EQ(dump["tutorial"]["step"], 6);
}

// Follows the gold over three runs on one save: 500, then 300 after the cashier, then 100 after
// the delivery man, then 100 again. In the first two runs the cashier is tapped again after the
// sale, which must cost nothing.
TEST_F(ProgressRun, AWorkerIsBoughtOnceAndStaysHiredAcrossRuns) {
    WriteSave({{"Gold", 500}, {"InitialTutorialClear", true}});
    const std::string open = kWorkers + "Button";
    nlohmann::json dump = Run(Taps({{0.2, open}, {0.9, kCashier}, {1.0, kCashier}}), 1.5, "buy");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(dump["gold"], 300) << "200 spent once";
    EXPECT_EQ(dump["workers"]["cashier"], true);
    // The hired cashier is kept in the settings file, not in the save record, so this file has to
    // survive the restart as well.
    EXPECT_EQ(Settings()["unlock_sale"], 1);

    dump = Run(Taps({{0.2, open}, {0.9, kCashier}, {1.0, kDelivery}}), 1.5, "next");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(dump["workers"]["cashier"], true) << "still hired after the restart";
    EXPECT_EQ(dump["workers"]["deliveryMen"], 1);
    EXPECT_EQ(dump["gold"], 100) << "the cashier is not sold again; the delivery man costs 200";
    EXPECT_EQ(ReadSave()["SaveRecord"]["Gold"], 100);
    ASSERT_TRUE(dump["deliveryMen"].is_array());
    EXPECT_EQ(dump["deliveryMen"].size(), 1u) << "the village zone sent one out";

    // A third run: both come back as they were, one delivery man, nothing to buy.
    dump = Run(Taps({{0.2, open}, {0.9, kDelivery}}), 1.5, "third");
    EXPECT_EQ(dump["workers"], (nlohmann::json{{"cashier", true}, {"deliveryMen", 1}}));
    EXPECT_EQ(dump["deliveryMen"].size(), 1u);
    EXPECT_EQ(dump["gold"], 100);
}

// Stored counts are keyed by stage and then by quest index, so the save gives quest 1 of stage 1 a
// count of 2. Quest 0 has no stored count: its 2 comes from the two active buildings, and is
// written to the save on the way out.
TEST_F(ProgressRun, QuestProgressIsInTheDumpAndTheSave) {
    WriteSave({{"InitialTutorialClear", true},
               {"BuildingActiveStatuses", {{"KitchenA_A", "Active"}, {"StandA_A", "Active"}}},
               {"QuestCurrentGoalCounts", {{"1", {{"1", 2}}}}}});
    nlohmann::json dump = Run(nlohmann::json::array(), 0.5, "quests");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::map<int, nlohmann::json> byIndex;
    for (const auto& q : dump["quests"]["quests"]) byIndex[q["index"].get<int>()] = q;
    // Checked first because looking up an absent index in the map would quietly add an empty
    // entry.
    ASSERT_TRUE(byIndex.count(0) && byIndex.count(1));
    EXPECT_EQ(byIndex[0]["goalType"], "OpenBuildings");
    EXPECT_EQ(byIndex[0]["progress"], 2) << "the places open are measured";
    EXPECT_EQ(byIndex[1]["progress"], 2) << "the stored count is kept";
    EXPECT_EQ(byIndex[1]["claimed"], false);
    EXPECT_EQ(ReadSave()["SaveRecord"]["QuestCurrentGoalCounts"]["1"]["0"], 2);
}

}  // namespace

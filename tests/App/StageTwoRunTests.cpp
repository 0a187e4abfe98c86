// Upgrades and the second stage through the command line: a kitchen and the desk upgraded by
// walking onto their pads and tapping the panel's buttons, kept across a restart and cooking
// faster for it; a played first village arriving at the bay, which starts with 300 gold, its
// own buildings locked and its monsters at the second stage's health, and opens again on the
// next start.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "StageRun.h"

namespace AppTest {
namespace {

using json = nlohmann::json;

const std::string kPanel = "UI_HUD/UI_Upgrade/Panel/Card/";

class StageTwoRun : public StageRun {};

TEST_F(StageTwoRun, AKitchenAndTheDeskUpgradedByTapsStayUpgradedAfterARestart) {
    WriteSave({{"Gold", 400},
               {"RedGem", 2},
               {"InitialTutorialClear", true},
               {"BuildingActiveStatuses", {{"KitchenA_A", "Active"}}},
               {"ActiveStatusSettingIndex", 1}});
    const json script = json::array({
        {{"t", 0.2}, {"walkTo", "KitchenA_A/upgrade"}},
        {{"t", 4.0}, {"tap", kPanel + "Option1/Button"}},  // storage, 80 gold
        {{"t", 4.2}, {"tap", kPanel + "Option2/Button"}},  // cooking time, 1 red gem
        // Along the street and the mid lane, clear of the pads still to be paid for.
        {{"t", 4.4}, {"walkTo", {0, 2.5}}},
        {{"t", 6.4}, {"walkTo", {5.5, 0}}},
        {{"t", 8.0}, {"walkTo", "ManagementDesk/upgrade"}},
        {{"t", 11.0}, {"tap", kPanel + "Option1/Button"}},  // tips, 120 gold
        {{"t", 11.2}, {"tap", kPanel + "Option1/Button"}},  // the next tips cost 300: refused
    });
    const json first = Run(script, 12.0);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(first["upgrades"]["KitchenA_A"], (json{{"level", 1}, {"option1", 2}, {"option2", 2}}));
    EXPECT_EQ(first["upgrades"]["ManagementDesk"], (json{{"level", 1}, {"option1", 2}, {"option2", 1}}));
    EXPECT_EQ(first["gold"], 400 - 80 - 120);
    EXPECT_EQ(first["saveRecord"]["RedGem"], 1);
    EXPECT_EQ(first["saveRecord"]["CurrentBuildingOption2Level"]["KitchenA_A"], 2);

    const json again = Run(json::array(), 0.5, "again");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(again["upgrades"], first["upgrades"]);
    EXPECT_EQ(again["gold"], 200);
}

// Ten fruit in the apple kitchen, cooked for eight seconds at option-2 level 1 and at level 3.
TEST_F(StageTwoRun, AFasterKitchenCooksMoreCansInTheSameTime) {
    int cans[2] = {};
    for (int i = 0; i < 2; ++i) {
        const int level = i == 0 ? 1 : 3;
        WriteSave({{"InitialTutorialClear", true},
                   {"BuildingActiveStatuses", {{"KitchenA_A", "Active"}}},
                   {"ActiveStatusSettingIndex", 1},
                   {"CurrentBuildingLevel", {{"KitchenA_A", 2}}},
                   {"CurrentBuildingOption1Level", {{"KitchenA_A", 3}}},
                   {"CurrentBuildingOption2Level", {{"KitchenA_A", level}}},
                   {"BuildingInputItems", {{"KitchenA_A", {{"Material_A", 10}}}}}});
        const json dump = Run(json::array(), 8.0, "cook" + std::to_string(level));
        ASSERT_EQ(result.exitCode, 0) << result.output;
        cans[i] = dump["buildings"]["KitchenA_A"]["output"].value("ProductA_A", 0);
    }
    EXPECT_GE(cans[0], 3);
    EXPECT_LE(cans[0], 4) << "a can every 2 s";
    EXPECT_GE(cans[1], 5) << "a can every 1.3 s";
}

TEST_F(StageTwoRun, APlayedVillageArrivesAtTheBayWhichStartsAfreshAndOpensAgainNextTime) {
    WriteSave({{"CurrentStageLevel", 1},
               {"Gold", 2500},
               {"RedGem", 6},
               {"InitialTutorialClear", true},
               {"first_CurrentStage", true},
               {"ActiveStatusSettingIndex", 9},
               {"BuildingActiveStatuses",
                {{"KitchenA_A", "Active"}, {"StandA_A", "Active"}, {"KitchenB_B", "Active"}}},
               {"HuntingZoneActiveStatuses", {{"HuntingZone_A", "Active"}, {"HuntingZone_C", "Active"}}},
               {"CurrentBuildingOption1Level", {{"KitchenA_A", 4}}},
               {"CreatureItems", {{"Player", {{"ProductA_A", 3}}}}}});
    result = TestSupport::RunCannery("--headless --seconds 1 --scene stage2 --content \"" +
                                     std::string(CANNERY_SOURCE_DIR) + "/content\" --save-dir \"" + Saves().string() +
                                     "\" --dump \"" + (_dir / "bay-dump.json").string() + "\"");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::ifstream in(_dir / "bay-dump.json");
    const json bay = json::parse(in);
    EXPECT_EQ(bay["stage"], (json{{"level", 2}, {"scene", "stage2"}}));
    EXPECT_EQ(bay["gold"], 300);
    EXPECT_EQ(bay["saveRecord"]["RedGem"], 6);
    EXPECT_EQ(bay["saveRecord"]["UpgradeZoneTrigger"], true);
    EXPECT_EQ(bay["saveRecord"]["second_CurrentStage"], true);
    EXPECT_TRUE(bay["player"]["inventory"].empty());
    for (const auto& [key, building] : bay["buildings"].items()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(building["status"], key == "ManagementDesk" ? "Active" : "Lock");
    }
    EXPECT_EQ(bay["huntingZones"]["HuntingZone_A"]["status"], "Standby") << "the bay's list opens with its grove";
    EXPECT_EQ(bay["huntingZones"]["HuntingZone_C"]["status"], "Lock");
    EXPECT_EQ(bay["upgrades"]["KitchenA_A"], (json{{"level", 1}, {"option1", 1}, {"option2", 1}}));
    // Monsters at the second stage's health: a banana's the data's own, mangoes 190, pineapples 280.
    const json health = {{"HuntingZone_A", 30}, {"HuntingZone_B", 190}, {"HuntingZone_C", 280}};
    ASSERT_FALSE(bay["monsters"].empty());
    for (const auto& m : bay["monsters"]) EXPECT_EQ(m["health"], health[m["zone"].get<std::string>()]) << m.dump();

    // The next start opens on the bay as it was left (the first stage's scene is loaded first).
    const json next = Run(json::array(), 0.5, "next");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(next["stage"], (json{{"level", 2}, {"scene", "stage2"}}));
    EXPECT_EQ(next["gold"], 300);
    EXPECT_EQ(next["huntingZones"]["HuntingZone_A"]["status"], "Standby");
}

// The first village with every quest list paid: the card says to go on, and two taps (the card
// and the question's "Let's go!") take the player to the bay.
TEST_F(StageTwoRun, AVillageWithEveryQuestPaidTravelsToTheBayByTapsAlone) {
    json claimed = json::object(), lists = json::object();
    for (int i = 0; i < 12; ++i) claimed[std::to_string(i)] = true;
    for (int l = 1; l <= 3; ++l) lists[std::to_string(l)] = true;
    WriteSave({{"CurrentStageLevel", 1},
               {"Gold", 3100},
               {"RedGem", 5},
               {"Diamond", 3},
               {"InitialTutorialClear", true},
               {"first_CurrentStage", true},
               {"ActiveStatusSettingIndex", 9},
               {"BuildingActiveStatuses",
                {{"KitchenA_A", "Active"}, {"KitchenB_B", "Active"}, {"KitchenC_C", "Active"},
                 {"StandA_A", "Active"}, {"StandB_B", "Active"}, {"StandB_C", "Active"}}},
               {"HuntingZoneActiveStatuses",
                {{"HuntingZone_A", "Active"}, {"HuntingZone_B", "Active"}, {"HuntingZone_C", "Active"}}},
               {"CurrentListQuestIndex", 3},
               {"QuestClearStatuses", {{"1", claimed}}},
               {"ListQuestClearStatuses", {{"1", lists}}}});
    const json script = json::array({
        {{"t", 0.5}, {"tap", "UI_HUD/BranchCanvasGame/UI_Panel_Main/Quest/Thumbnail"}},
        {{"t", 1.0}, {"tap", "UI_HUD/UI_StageTravel/Panel/Card/Go"}},
    });
    const json bay = Run(script, 3.0);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(bay["stage"], (json{{"level", 2}, {"scene", "stage2"}}));
    EXPECT_EQ(bay["gold"], 300);
    EXPECT_EQ(bay["saveRecord"]["RedGem"], 5);
    EXPECT_EQ(bay["saveRecord"]["Diamond"], 3);
    for (const auto& [key, building] : bay["buildings"].items()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(building["status"], key == "ManagementDesk" ? "Active" : "Lock");
    }
    ASSERT_FALSE(bay["monsters"].empty());
    const json health = {{"HuntingZone_A", 30}, {"HuntingZone_B", 190}, {"HuntingZone_C", 280}};
    for (const auto& m : bay["monsters"]) EXPECT_EQ(m["health"], health[m["zone"].get<std::string>()]) << m.dump();
    // The bay's own quests have begun, from its first list.
    EXPECT_EQ(bay["quests"]["stage"], 2);
    EXPECT_EQ(bay["quests"]["currentList"], 1);
    EXPECT_EQ(bay["quests"]["stageCleared"], false);
    EXPECT_TRUE(bay["saveRecord"]["QuestClearStatuses"].empty()) << "the village's are behind";
}

}  // namespace
}  // namespace AppTest

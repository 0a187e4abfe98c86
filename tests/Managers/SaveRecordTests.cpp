#include <gtest/gtest.h>

#include "Managers/GameManager.h"
#include "Managers/SaveRecord.h"

using nlohmann::json;

namespace {

// Every field away from its New value, so a field that is not written or read shows.
SaveRecord Filled() {
    SaveRecord r;
    r.UpgradeZoneTrigger = r.first_CurrentStage = r.second_CurrentStage = r.first_open = true;
    r.first_loading = r.first_ingame = r.first_camera_complete = r.first_tutorial_tap = true;
    r.second_tutorial_tap = r.third_tutorial_tap = r.first_tutorial_popup_tap = r.first_huntingzone_enter = true;
    r.first_monster_kill = r.first_food_setting = r.first_food_production = r.first_food_serve = true;
    r.first_food_sales = r.first_costume_gatcha = r.first_costume_equip = r.first_costume_upgrade = true;
    r.SuperHunterInitialTrigger = r.InitialTutorialClear = r.InitialCostumeGacha = true;
    r.PopUpTutorialClear = {{3, true}, {-1, false}};
    r.CurrentStageLevel = 2;
    r.Gold = 1234;
    r.Diamond = 5;
    r.RedGem = 6;
    r.CurrentPlayerLevel = 7;
    r.CurrentPlayerExp = 8;
    r.CreatureItems = {{"Player", {{"Material_A", 3}, {"ProductA_B", 1}}}};
    r.BuildingInputItems = {{"KitchenA_A", {{"Material_A", 2}}}};
    r.BuildingOutputItems = {{"ManagementDesk", {{"Money", 40}}}, {"HuntingZone_A", {{"Material_A", 1}}}};
    r.CurrentBuildingLevel = {{"KitchenA_A", 2}};
    r.CurrentBuildingOption1Level = {{"KitchenA_A", 3}};
    r.CurrentBuildingOption2Level = {{"KitchenA_A", 4}};
    r.ActiveStatusSettingIndex = 9;
    r.BuildingActiveStatuses = {{"KitchenA_A", EActiveStatus::Active}, {"StandA_A", EActiveStatus::Standby}};
    r.HuntingZoneActiveStatuses = {{"HuntingZone_B", EActiveStatus::Lock}};
    r.RequiredMoneyForBuildingActive = {{"StandA_A", 50}};
    r.RequiredMoneyForHuntingZoneActive = {{"HuntingZone_B", 80}};
    r.CurrentListQuestIndex = 3;
    r.ListQuestClearStatuses = {{1, {{0, true}}}};
    r.QuestClearStatuses = {{2, {{1, true}, {2, false}}}};
    r.QuestCurrentGoalCounts = {{1, {{4, 17}}}};
    return r;
}

TEST(SaveRecordTest, AllFortyFiveFieldsRoundTripByName) {
    const json stored = Filled();
    EXPECT_EQ(stored.size(), 45u);
    const SaveRecord back = stored.get<SaveRecord>();
    EXPECT_EQ(json(back), stored);
    EXPECT_EQ(back.Gold, 1234);
    EXPECT_EQ(back.QuestCurrentGoalCounts.at(1).at(4), 17);
    EXPECT_EQ(back.HuntingZoneActiveStatuses.at("HuntingZone_B"), EActiveStatus::Lock);
}

TEST(SaveRecordTest, StoredFormUsesFieldNamesNumbersAsTextAndStatusNames) {
    const json stored = Filled();
    EXPECT_EQ(stored["QuestClearStatuses"], json::parse(R"({"2": {"1": true, "2": false}})"));
    EXPECT_EQ(stored["PopUpTutorialClear"], json::parse(R"({"-1": false, "3": true})"));
    EXPECT_EQ(stored["BuildingActiveStatuses"]["StandA_A"], "Standby");
    EXPECT_EQ(stored["CreatureItems"]["Player"]["Material_A"], 3);
}

TEST(SaveRecordTest, MissingFieldsTakeTheirNewValuesAndUnknownOnesAreKept) {
    const SaveRecord r = json::parse(R"({"Diamond": 4, "FutureFeature": {"x": 1}})").get<SaveRecord>();
    EXPECT_EQ(r.Diamond, 4);
    EXPECT_EQ(r.Gold, 200);
    EXPECT_EQ(r.CurrentPlayerLevel, 1);
    EXPECT_FALSE(r.first_open);
    EXPECT_TRUE(r.CreatureItems.empty());
    const json back = r;
    EXPECT_EQ(back["FutureFeature"]["x"], 1);
    EXPECT_EQ(back.size(), 46u);
}

TEST(SaveRecordTest, ANewRecordHasTheFirstRunValues) {
    const SaveRecord r;
    EXPECT_EQ(r.Gold, 200);
    EXPECT_EQ(r.CurrentPlayerLevel, 1);
    EXPECT_EQ(r.Diamond + r.RedGem + r.CurrentPlayerExp + r.ActiveStatusSettingIndex + r.CurrentStageLevel, 0);
    const json stored = r;
    for (const auto& [name, value] : stored.items()) {
        if (value.is_boolean()) {
            EXPECT_FALSE(value.get<bool>()) << name;
        }
    }
}

struct BadRecord {
    const char* label;
    const char* text;
};

class BadRecordTest : public ::testing::TestWithParam<BadRecord> {};

TEST_P(BadRecordTest, MakesTheSaveCountAsBroken) {
    const json root = {{"SaveRecord", json::parse(GetParam().text)}};
    std::string why;
    EXPECT_EQ(GameManager::ValidateSave(root, why), Engine::SaveStore::Verdict::Unusable);
    EXPECT_NE(why.find("SaveRecord"), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecordTest,
    ::testing::Values(BadRecord{"GoldAsText", R"({"Gold": "many"})"}, BadRecord{"FlagAsNumber", R"({"first_open": 1})"},
                      BadRecord{"BookAsList", R"({"CreatureItems": [1, 2]})"},
                      BadRecord{"CountAsText", R"({"BuildingInputItems": {"KitchenA_A": {"Material_A": "2"}}})"},
                      BadRecord{"KeyNotANumber", R"({"QuestClearStatuses": {"two": {}}})"},
                      BadRecord{"UnknownStatus", R"({"BuildingActiveStatuses": {"KitchenA_A": "Open"}})"},
                      BadRecord{"NotAnObject", R"(17)"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SaveRecordTest, ASaveWithoutARecordIsAcceptedForAFreshStart) {
    std::string why;
    EXPECT_EQ(GameManager::ValidateSave(json::object(), why), Engine::SaveStore::Verdict::Usable);
}

TEST(SaveRecordTest, ResetStageDataClearsTheStageAndKeepsTheRest) {
    SaveRecord r = Filled();
    r.ResetStageData();
    EXPECT_EQ(r.Gold, 300);
    EXPECT_EQ(r.ActiveStatusSettingIndex, 0);
    EXPECT_EQ(r.CurrentListQuestIndex, -1);
    EXPECT_TRUE(r.CreatureItems.empty() && r.BuildingInputItems.empty() && r.BuildingOutputItems.empty());
    EXPECT_TRUE(r.CurrentBuildingLevel.empty() && r.CurrentBuildingOption1Level.empty() &&
                r.CurrentBuildingOption2Level.empty());
    EXPECT_TRUE(r.RequiredMoneyForBuildingActive.empty() && r.RequiredMoneyForHuntingZoneActive.empty());
    EXPECT_TRUE(r.ListQuestClearStatuses.empty() && r.QuestClearStatuses.empty() && r.QuestCurrentGoalCounts.empty());

    const SaveRecord before = Filled();
    EXPECT_EQ(r.Diamond, before.Diamond);
    EXPECT_EQ(r.RedGem, before.RedGem);
    EXPECT_EQ(r.CurrentStageLevel, before.CurrentStageLevel);
    EXPECT_EQ(r.CurrentPlayerLevel, before.CurrentPlayerLevel);
    EXPECT_EQ(r.CurrentPlayerExp, before.CurrentPlayerExp);
    EXPECT_EQ(r.BuildingActiveStatuses, before.BuildingActiveStatuses);
    EXPECT_EQ(r.HuntingZoneActiveStatuses, before.HuntingZoneActiveStatuses);
    EXPECT_EQ(r.PopUpTutorialClear, before.PopUpTutorialClear);
    EXPECT_TRUE(r.first_food_sales && r.SuperHunterInitialTrigger && r.InitialCostumeGacha);
}

}  // namespace

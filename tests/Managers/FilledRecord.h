/*
 * Builds one save record for tests that need to see each field survive a trip through JSON. A
 * field added to SaveRecord should be given a value here too, since a field left at its New value
 * looks the same whether it was loaded or lost.
 */
#pragma once
// A save record with every field away from its New value, so a field that is not written or
// read shows.
#include "Managers/SaveRecord.h"

namespace ManagersTest {

inline SaveRecord Filled() {
    SaveRecord r;
    r.UpgradeZoneTrigger = r.first_CurrentStage = r.second_CurrentStage = r.first_open = true;
    r.first_loading = r.first_ingame = r.first_camera_complete = r.first_tutorial_tap = true;
    r.second_tutorial_tap = r.third_tutorial_tap = r.first_tutorial_popup_tap = r.first_huntingzone_enter = true;
    r.first_monster_kill = r.first_food_setting = r.first_food_production = r.first_food_serve = true;
    r.first_food_sales = r.first_costume_gatcha = r.first_costume_equip = r.first_costume_upgrade = true;
    r.SuperHunterInitialTrigger = r.InitialTutorialClear = r.InitialCostumeGacha = true;
    // Holds both a true and a false entry, and a negative key, so the stored form has to keep the
    // sign and entries whose value is false.
    r.PopUpTutorialClear = {{3, true}, {-1, false}};
    r.CurrentStageLevel = 2;
    // The balances are repeated as plain numbers in the game manager tests: 1234, 5 and 6.
    // Changing them here means changing them there.
    r.Gold = 1234;
    r.Diamond = 5;
    r.RedGem = 6;
    r.CurrentPlayerLevel = 7;
    r.CurrentPlayerExp = 8;
    r.CreatureItems = {{"Player", {{"Material_A", 3}, {"ProductA_B", 1}}}};
    r.BuildingInputItems = {{"KitchenA_A", {{"Material_A", 2}}}};
    r.BuildingOutputItems = {{"ManagementDesk", {{"Money", 40}}}, {"HuntingZone_A", {{"Material_A", 1}}}};
    // The three level maps share a key but hold 2, 3 and 4, so a mix-up between them shows.
    r.CurrentBuildingLevel = {{"KitchenA_A", 2}};
    r.CurrentBuildingOption1Level = {{"KitchenA_A", 3}};
    r.CurrentBuildingOption2Level = {{"KitchenA_A", 4}};
    r.ActiveStatusSettingIndex = 9;
    // Together with the next line this covers Active, Standby and Lock.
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

}  // namespace ManagersTest

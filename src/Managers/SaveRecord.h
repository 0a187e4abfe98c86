#pragma once
// The one save record of a run. Its field names and types are the stored format; many parts
// of the game change it in place and the game root writes it out.
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Buildings/EActiveStatus.h"

// A stored record that cannot be read back (a map key that is not a number, an unknown
// status name). Wrong JSON types raise nlohmann's own type_error.
class SaveRecordFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveRecord {
public:
    using ItemBook = std::map<std::string, int>;

    // A record as made for a first run ("New" values).
    SaveRecord() = default;

    bool UpgradeZoneTrigger = false;
    bool first_CurrentStage = false;
    bool second_CurrentStage = false;
    bool first_open = false;
    bool first_loading = false;
    bool first_ingame = false;
    bool first_camera_complete = false;
    bool first_tutorial_tap = false;
    bool second_tutorial_tap = false;
    bool third_tutorial_tap = false;
    bool first_tutorial_popup_tap = false;
    bool first_huntingzone_enter = false;
    bool first_monster_kill = false;
    bool first_food_setting = false;
    bool first_food_production = false;
    bool first_food_serve = false;
    bool first_food_sales = false;
    bool first_costume_gatcha = false;
    bool first_costume_equip = false;
    bool first_costume_upgrade = false;
    bool SuperHunterInitialTrigger = false;
    bool InitialTutorialClear = false;
    bool InitialCostumeGacha = false;
    std::map<int, bool> PopUpTutorialClear;
    int CurrentStageLevel = 0;
    int Gold = 200;
    int Diamond = 0;
    int RedGem = 0;
    int CurrentPlayerLevel = 1;
    int CurrentPlayerExp = 0;
    std::map<std::string, ItemBook> CreatureItems;
    std::map<std::string, ItemBook> BuildingInputItems;
    std::map<std::string, ItemBook> BuildingOutputItems;
    std::map<std::string, int> CurrentBuildingLevel;
    std::map<std::string, int> CurrentBuildingOption1Level;
    std::map<std::string, int> CurrentBuildingOption2Level;
    int ActiveStatusSettingIndex = 0;
    std::map<std::string, EActiveStatus> BuildingActiveStatuses;
    std::map<std::string, EActiveStatus> HuntingZoneActiveStatuses;
    std::map<std::string, int> RequiredMoneyForBuildingActive;
    std::map<std::string, int> RequiredMoneyForHuntingZoneActive;
    int CurrentListQuestIndex = 0;
    std::map<int, std::map<int, bool>> ListQuestClearStatuses;
    std::map<int, std::map<int, bool>> QuestClearStatuses;
    std::map<int, std::map<int, int>> QuestCurrentGoalCounts;

    // Back to a fresh stage: gold 300, the stage's books, levels, prices and quests emptied;
    // milestone flags, gems, diamonds, the stage level and the status maps stay.
    void ResetStageData();

    friend void to_json(nlohmann::json& j, const SaveRecord& r);
    // Missing fields keep their New value; members this build does not know are kept and
    // written back. Throws on a field of the wrong type.
    friend void from_json(const nlohmann::json& j, SaveRecord& r);

private:
    nlohmann::json _unknownFields = nlohmann::json::object();
};

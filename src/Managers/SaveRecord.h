#pragma once
// The one save record of a run. Its field names and types are the stored format; many parts
// of the game change it in place and the game root writes it out.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Buildings/EActiveStatus.h"
#include "Managers/ItemBook.h"

// A stored record that cannot be read back whole: a field missing, of the wrong JSON type or
// outside its range; the message names the field.
class SaveRecordFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveRecord {
public:
    using ItemBook = ::ItemBook;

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

    // The stored field names, in the record's order.
    static const std::vector<std::string_view>& FieldNames();

    struct FieldProblem {
        std::string field;
        std::string what;          // what is wrong with the stored value
        bool missing = false;      // the field is not in the stored record at all
        std::string Text() const;  // "Gold: 1.5 is not a whole number"
    };
    // Reads every field strictly and the same way: a flag must be true or false, a number a
    // whole number within its field's range (no fractions, no text, no wrapping), a map an
    // object of such values. A field that fails keeps its New value and is reported, so the
    // rest of the record is never lost for one bad value. Members this build does not know
    // are kept and written back.
    static ::SaveRecord Read(const nlohmann::json& stored, std::vector<FieldProblem>& problems);

    // The stored form as JSON text, written straight from the fields (the save path encodes
    // on the main thread, so this stays cheap). Appends to `out`.
    void EncodeJson(std::string& out) const;

    friend void to_json(nlohmann::json& j, const SaveRecord& r);
    // Read(), throwing SaveRecordFormatError for the first problem.
    friend void from_json(const nlohmann::json& j, SaveRecord& r);

private:
    nlohmann::json _unknownFields = nlohmann::json::object();
};

#include "Managers/SaveRecord.h"

#include <charconv>
#include <set>

namespace {

using nlohmann::json;

// Maps with integer keys are stored as objects with the numbers as text.
template <class V>
json IntKeyedJson(const std::map<int, V>& m) {
    json out = json::object();
    for (const auto& [k, v] : m) {
        if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int>)
            out[std::to_string(k)] = v;
        else
            out[std::to_string(k)] = IntKeyedJson(v);
    }
    return out;
}

int KeyToInt(const std::string& text, const char* field) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw SaveRecordFormatError(std::string(field) + ": key \"" + text + "\" is not a whole number");
    return value;
}

template <class V>
void FromIntKeyed(const json& j, std::map<int, V>& m, const char* field) {
    if (!j.is_object()) throw SaveRecordFormatError(std::string(field) + " is not an object");
    m.clear();
    for (const auto& [k, v] : j.items()) {
        if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int>)
            m[KeyToInt(k, field)] = v.template get<V>();
        else
            FromIntKeyed(v, m[KeyToInt(k, field)], field);
    }
}

json Statuses(const std::map<std::string, EActiveStatus>& m) {
    json out = json::object();
    for (const auto& [k, v] : m) out[k] = Engine::EnumToString(v);
    return out;
}

void FromStatuses(const json& j, std::map<std::string, EActiveStatus>& m, const char* field) {
    if (!j.is_object()) throw SaveRecordFormatError(std::string(field) + " is not an object");
    m.clear();
    for (const auto& [k, v] : j.items()) {
        // Written as names; numbers are accepted too.
        std::optional<EActiveStatus> status;
        if (v.is_string())
            status = Engine::EnumFromString<EActiveStatus>(v.get<std::string>());
        else if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 2)
            status = static_cast<EActiveStatus>(v.get<int>());
        if (!status) throw SaveRecordFormatError(std::string(field) + "[" + k + "]: " + v.dump() + " is not a status");
        m[k] = *status;
    }
}

// Every stored field once, by name: `plain` for values nlohmann handles by itself.
template <class Visit>
void ForEachField(SaveRecord& r, Visit&& visit) {
#define CANNERY_SAVE_FIELD(kind, name) visit.kind(#name, r.name)
    CANNERY_SAVE_FIELD(Plain, UpgradeZoneTrigger);
    CANNERY_SAVE_FIELD(Plain, first_CurrentStage);
    CANNERY_SAVE_FIELD(Plain, second_CurrentStage);
    CANNERY_SAVE_FIELD(Plain, first_open);
    CANNERY_SAVE_FIELD(Plain, first_loading);
    CANNERY_SAVE_FIELD(Plain, first_ingame);
    CANNERY_SAVE_FIELD(Plain, first_camera_complete);
    CANNERY_SAVE_FIELD(Plain, first_tutorial_tap);
    CANNERY_SAVE_FIELD(Plain, second_tutorial_tap);
    CANNERY_SAVE_FIELD(Plain, third_tutorial_tap);
    CANNERY_SAVE_FIELD(Plain, first_tutorial_popup_tap);
    CANNERY_SAVE_FIELD(Plain, first_huntingzone_enter);
    CANNERY_SAVE_FIELD(Plain, first_monster_kill);
    CANNERY_SAVE_FIELD(Plain, first_food_setting);
    CANNERY_SAVE_FIELD(Plain, first_food_production);
    CANNERY_SAVE_FIELD(Plain, first_food_serve);
    CANNERY_SAVE_FIELD(Plain, first_food_sales);
    CANNERY_SAVE_FIELD(Plain, first_costume_gatcha);
    CANNERY_SAVE_FIELD(Plain, first_costume_equip);
    CANNERY_SAVE_FIELD(Plain, first_costume_upgrade);
    CANNERY_SAVE_FIELD(Plain, SuperHunterInitialTrigger);
    CANNERY_SAVE_FIELD(Plain, InitialTutorialClear);
    CANNERY_SAVE_FIELD(Plain, InitialCostumeGacha);
    CANNERY_SAVE_FIELD(IntKeyed, PopUpTutorialClear);
    CANNERY_SAVE_FIELD(Plain, CurrentStageLevel);
    CANNERY_SAVE_FIELD(Plain, Gold);
    CANNERY_SAVE_FIELD(Plain, Diamond);
    CANNERY_SAVE_FIELD(Plain, RedGem);
    CANNERY_SAVE_FIELD(Plain, CurrentPlayerLevel);
    CANNERY_SAVE_FIELD(Plain, CurrentPlayerExp);
    CANNERY_SAVE_FIELD(Plain, CreatureItems);
    CANNERY_SAVE_FIELD(Plain, BuildingInputItems);
    CANNERY_SAVE_FIELD(Plain, BuildingOutputItems);
    CANNERY_SAVE_FIELD(Plain, CurrentBuildingLevel);
    CANNERY_SAVE_FIELD(Plain, CurrentBuildingOption1Level);
    CANNERY_SAVE_FIELD(Plain, CurrentBuildingOption2Level);
    CANNERY_SAVE_FIELD(Plain, ActiveStatusSettingIndex);
    CANNERY_SAVE_FIELD(Status, BuildingActiveStatuses);
    CANNERY_SAVE_FIELD(Status, HuntingZoneActiveStatuses);
    CANNERY_SAVE_FIELD(Plain, RequiredMoneyForBuildingActive);
    CANNERY_SAVE_FIELD(Plain, RequiredMoneyForHuntingZoneActive);
    CANNERY_SAVE_FIELD(Plain, CurrentListQuestIndex);
    CANNERY_SAVE_FIELD(IntKeyed, ListQuestClearStatuses);
    CANNERY_SAVE_FIELD(IntKeyed, QuestClearStatuses);
    CANNERY_SAVE_FIELD(IntKeyed, QuestCurrentGoalCounts);
#undef CANNERY_SAVE_FIELD
}

struct Writer {
    json& out;
    template <class T>
    void Plain(const char* n, const T& v) {
        out[n] = v;
    }
    template <class T>
    void IntKeyed(const char* n, const T& v) {
        out[n] = IntKeyedJson(v);
    }
    void Status(const char* n, const std::map<std::string, EActiveStatus>& v) { out[n] = Statuses(v); }
};

struct Reader {
    const json& in;
    std::set<std::string>& known;
    const json* Find(const char* n) {
        known.insert(n);
        auto it = in.find(n);
        return it == in.end() ? nullptr : &*it;
    }
    template <class T>
    void Plain(const char* n, T& v) {
        if (const json* j = Find(n)) v = j->get<T>();
    }
    template <class T>
    void IntKeyed(const char* n, T& v) {
        if (const json* j = Find(n)) FromIntKeyed(*j, v, n);
    }
    void Status(const char* n, std::map<std::string, EActiveStatus>& v) {
        if (const json* j = Find(n)) FromStatuses(*j, v, n);
    }
};

}  // namespace

void SaveRecord::ResetStageData() {
    Gold = 300;
    CreatureItems = {};
    BuildingInputItems = {};
    BuildingOutputItems = {};
    CurrentBuildingLevel = {};
    CurrentBuildingOption1Level = {};
    CurrentBuildingOption2Level = {};
    RequiredMoneyForBuildingActive = {};
    RequiredMoneyForHuntingZoneActive = {};
    ListQuestClearStatuses = {};
    QuestClearStatuses = {};
    QuestCurrentGoalCounts = {};
    ActiveStatusSettingIndex = 0;
    CurrentListQuestIndex = -1;
}

void to_json(nlohmann::json& j, const SaveRecord& r) {
    j = r._unknownFields.is_object() ? r._unknownFields : json::object();
    ForEachField(const_cast<SaveRecord&>(r), Writer{j});
}

void from_json(const nlohmann::json& j, SaveRecord& r) {
    if (!j.is_object()) throw SaveRecordFormatError("the record is not an object");
    SaveRecord fresh;
    std::set<std::string> known;
    ForEachField(fresh, Reader{j, known});
    fresh._unknownFields = json::object();
    for (const auto& [k, v] : j.items())
        if (!known.count(k)) fresh._unknownFields[k] = v;
    r = std::move(fresh);
}

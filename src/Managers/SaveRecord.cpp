/*
 * Converts the save record to and from JSON. ForEachField is the single list of stored fields, and
 * reading, writing and collecting names are visitors passed over it, so the three cannot disagree
 * about names or order. Read fills a fresh record through Reader, collects problems instead of
 * stopping, and sets unknown members aside; EncodeJson writes the fields through Writer and then
 * appends those members. The overloads of ReadValue and PutValue handle one type each, and the map
 * versions call them again for their values.
 */
#include "Managers/SaveRecord.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <set>

namespace {

using nlohmann::json;

constexpr long long kIntMax = std::numeric_limits<int>::max();

// --- reading ------------------------------------------------------------------------------

// The stored value as it appears in a message, cut short when long.
std::string Shown(const json& j) {
    // The replace handler matters because dump would otherwise throw on invalid UTF-8, and a bad
    // value could then not be reported. Text over 40 bytes keeps its first 37 plus three dots.
    std::string text = j.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Each reader returns false with `what` set; `least` is the smallest whole number allowed.
bool ReadValue(const json& j, bool& out, long long, std::string& what) {
    if (!j.is_boolean()) {
        what = Shown(j) + " is not true or false";
        return false;
    }
    out = j.get<bool>();
    return true;
}

// Both signed and unsigned JSON integers pass the first check; 1.0 is a floating-point number and
// does not.
bool ReadValue(const json& j, int& out, long long least, std::string& what) {
    if (!j.is_number_integer()) {
        what = Shown(j) + " is not a whole number";
        return false;
    }
    // Read wide, so a value outside int is reported rather than wrapped.
    const bool huge = j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(kIntMax);
    // An unsigned value above the int limit is never converted to long long, where the largest
    // ones would turn negative. For 3000000000 huge is true, value stays 0 and the range message
    // is still given, showing the stored number.
    const long long value = huge ? 0 : j.get<long long>();
    if (huge || value < least || value > kIntMax) {
        what = Shown(j) + " is outside " + std::to_string(least) + ".." + std::to_string(kIntMax);
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool ReadValue(const json& j, EActiveStatus& out, long long, std::string& what) {
    // Written as names; the numbers 0 to 2 are accepted too.
    std::optional<EActiveStatus> status;
    if (j.is_string()) {
        status = Engine::EnumFromString<EActiveStatus>(j.get<std::string>());
    } else if (j.is_number_integer()) {
        int n = -1;
        std::string ignored;
        // Borrows the int reader for its range check and drops its message, since the status
        // message below covers each failure. 2 is accepted; 3 passes the reader but fails n <= 2,
        // and -1 fails the reader itself.
        if (ReadValue(j, n, 0, ignored) && n <= 2) status = static_cast<EActiveStatus>(n);
    }
    if (!status) {
        what = Shown(j) + " is not a status (Active, Standby or Lock)";
        return false;
    }
    out = *status;
    return true;
}

// The whole text must be used up, so "12" and "-3" are accepted while "1.5", "4x", " 4", "+4" and
// an empty key are refused. Leading zeros pass: "07" gives 7.
bool KeyToInt(const std::string& text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A book of goods: counts by item key, entered in the stored order.
bool ReadValue(const json& j, ItemBook& out, long long least, std::string& what) {
    if (!j.is_object()) {
        what = Shown(j) + " is not an object";
        return false;
    }
    out.clear();
    for (const auto& [key, stored] : j.items()) {
        int count = 0;
        std::string inner;
        if (!ReadValue(stored, count, least, inner)) {
            what = "/" + key + ": " + inner;
            return false;
        }
        out.emplace(key, count);
    }
    return true;
}

// Nested maps are read by this template calling itself. The readers for single values and for
// ItemBook have to be declared above it: they sit in an unnamed namespace, where
// argument-dependent lookup would not find them later.
template <class K, class V>
bool ReadValue(const json& j, std::map<K, V>& out, long long least, std::string& what) {
    if (!j.is_object()) {
        what = Shown(j) + " is not an object";
        return false;
    }
    out.clear();
    for (const auto& [key, stored] : j.items()) {
        K k{};
        if constexpr (std::is_same_v<K, int>) {
            if (!KeyToInt(key, k)) {
                what = "key \"" + key + "\" is not a whole number";
                return false;
            }
        } else {
            k = key;
        }
        V v{};
        std::string inner;
        if (!ReadValue(stored, v, least, inner)) {
            // Builds a path from the inside out. For {"3":{"1":1.5}} the inner map reports "/1:
            // 1.5 is not a whole number" and the outer one puts "/3" in front without a second
            // colon, giving "/3/1: 1.5 is not a whole number".
            what = "/" + key + (inner.rfind('/', 0) == 0 ? "" : ": ") + inner;
            return false;
        }
        // emplace keeps the entry already there, so if "07" and "7" both occur, the one visited
        // first wins.
        out.emplace(std::move(k), std::move(v));
    }
    return true;
}

struct Reader {
    const json& in;
    std::vector<SaveRecord::FieldProblem>& problems;
    template <class T>
    void operator()(std::string_view name, T& field, long long least) {
        auto it = in.find(name);
        if (it == in.end()) {
            problems.push_back({std::string(name), "is missing", true});
            return;
        }
        // Read into a temporary, because a map reader may fail after storing some entries. The
        // field is assigned only on success and otherwise keeps its default whole.
        T value{};
        std::string what;
        if (ReadValue(*it, value, least, what))
            field = std::move(value);
        else
            problems.push_back({std::string(name), std::move(what), false});
    }
};

// --- writing ------------------------------------------------------------------------------

void PutString(std::string& out, std::string_view s) {
    // Looks through the text before writing anything, so the switch to the library has nothing to
    // undo. Plain printable ASCII without quotes or backslashes takes the quick copy below; one
    // other byte sends the whole string to the library.
    for (unsigned char c : s) {
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
            // Escapes, and invalid UTF-8 replaced, the way the JSON library writes text.
            out += json(std::string(s)).dump(-1, ' ', false, json::error_handler_t::replace);
            return;
        }
    }
    const size_t at = out.size();
    out.resize(at + s.size() + 2);
    out[at] = '"';
    s.copy(out.data() + at + 1, s.size());
    out[at + s.size() + 1] = '"';
}

void PutValue(std::string& out, bool v) { out += v ? "true" : "false"; }

void PutValue(std::string& out, int v) {
    // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room and ec
    // needs no check.
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

void PutValue(std::string& out, EActiveStatus v) { PutString(out, Engine::EnumToString(v)); }

void PutValue(std::string& out, const ItemBook& book) {
    out += '{';
    bool first = true;
    for (const auto& [key, count] : book) {
        if (!first) out += ',';
        first = false;
        PutString(out, key);
        out += ':';
        PutValue(out, count);
    }
    out += '}';
}

// As with the readers, the overloads for the value types must stand above this template. An empty
// map gives {}.
template <class K, class V>
void PutValue(std::string& out, const std::map<K, V>& m) {
    out += '{';
    bool first = true;
    for (const auto& [k, v] : m) {
        if (!first) out += ',';
        first = false;
        if constexpr (std::is_same_v<K, int>) {
            out += '"';
            PutValue(out, k);  // maps with integer keys are stored with the numbers as text
            out += '"';
        } else {
            PutString(out, k);
        }
        out += ':';
        PutValue(out, v);
    }
    out += '}';
}

// The first flag lives across the calls for one record, so the same Writer object must visit all
// its fields; it puts commas between fields and none before the first.
struct Writer {
    std::string& out;
    bool first = true;
    template <class T>
    void operator()(std::string_view name, const T& field, long long) {
        if (!first) out += ',';
        first = false;
        PutString(out, name);
        out += ':';
        PutValue(out, field);
    }
};

struct NameCollector {
    std::vector<std::string_view>& names;
    template <class T>
    void operator()(std::string_view name, const T&, long long) {
        names.push_back(name);
    }
};

// Every stored field once, in the record's order, with the least whole number its numbers may
// hold (flags and statuses ignore it). Counts and balances never go below 0, levels below 1;
// the list quest index uses -1 for "none".
template <class Record, class Visit>
void ForEachField(Record& r, Visit&& visit) {
// The member's name becomes the stored name, so renaming a member changes the save format: an
// older record then reports the new name as missing and keeps the old value among the unknown
// members. A field declared in the class but not listed here is neither saved nor read. For maps,
// least limits the values and not the keys.
#define CANNERY_SAVE_FIELD(name, least) visit(#name, r.name, least)
    CANNERY_SAVE_FIELD(UpgradeZoneTrigger, 0);
    CANNERY_SAVE_FIELD(first_CurrentStage, 0);
    CANNERY_SAVE_FIELD(second_CurrentStage, 0);
    CANNERY_SAVE_FIELD(first_open, 0);
    CANNERY_SAVE_FIELD(first_loading, 0);
    CANNERY_SAVE_FIELD(first_ingame, 0);
    CANNERY_SAVE_FIELD(first_camera_complete, 0);
    CANNERY_SAVE_FIELD(first_tutorial_tap, 0);
    CANNERY_SAVE_FIELD(second_tutorial_tap, 0);
    CANNERY_SAVE_FIELD(third_tutorial_tap, 0);
    CANNERY_SAVE_FIELD(first_tutorial_popup_tap, 0);
    CANNERY_SAVE_FIELD(first_huntingzone_enter, 0);
    CANNERY_SAVE_FIELD(first_monster_kill, 0);
    CANNERY_SAVE_FIELD(first_food_setting, 0);
    CANNERY_SAVE_FIELD(first_food_production, 0);
    CANNERY_SAVE_FIELD(first_food_serve, 0);
    CANNERY_SAVE_FIELD(first_food_sales, 0);
    CANNERY_SAVE_FIELD(first_costume_gatcha, 0);
    CANNERY_SAVE_FIELD(first_costume_equip, 0);
    CANNERY_SAVE_FIELD(first_costume_upgrade, 0);
    CANNERY_SAVE_FIELD(SuperHunterInitialTrigger, 0);
    CANNERY_SAVE_FIELD(InitialTutorialClear, 0);
    CANNERY_SAVE_FIELD(InitialCostumeGacha, 0);
    CANNERY_SAVE_FIELD(PopUpTutorialClear, 0);
    CANNERY_SAVE_FIELD(CurrentStageLevel, 0);
    CANNERY_SAVE_FIELD(Gold, 0);
    CANNERY_SAVE_FIELD(Diamond, 0);
    CANNERY_SAVE_FIELD(RedGem, 0);
    CANNERY_SAVE_FIELD(CurrentPlayerLevel, 1);
    CANNERY_SAVE_FIELD(CurrentPlayerExp, 0);
    CANNERY_SAVE_FIELD(CreatureItems, 0);
    CANNERY_SAVE_FIELD(BuildingInputItems, 0);
    CANNERY_SAVE_FIELD(BuildingOutputItems, 0);
    CANNERY_SAVE_FIELD(CurrentBuildingLevel, 1);
    CANNERY_SAVE_FIELD(CurrentBuildingOption1Level, 1);
    CANNERY_SAVE_FIELD(CurrentBuildingOption2Level, 1);
    CANNERY_SAVE_FIELD(ActiveStatusSettingIndex, 0);
    CANNERY_SAVE_FIELD(BuildingActiveStatuses, 0);
    CANNERY_SAVE_FIELD(HuntingZoneActiveStatuses, 0);
    CANNERY_SAVE_FIELD(RequiredMoneyForBuildingActive, 0);
    CANNERY_SAVE_FIELD(RequiredMoneyForHuntingZoneActive, 0);
    CANNERY_SAVE_FIELD(CurrentListQuestIndex, -1);
    CANNERY_SAVE_FIELD(ListQuestClearStatuses, 0);
    CANNERY_SAVE_FIELD(QuestClearStatuses, 0);
    CANNERY_SAVE_FIELD(QuestCurrentGoalCounts, 0);
#undef CANNERY_SAVE_FIELD
}

}  // namespace

std::string SaveRecord::FieldProblem::Text() const {
    // A problem with the record as a whole has no field name, so its text stands alone.
    if (field.empty()) return what;
    return field + (what.rfind('/', 0) == 0 ? "" : ": ") + what;
}

const std::vector<std::string_view>& SaveRecord::FieldNames() {
    // Built once, on the first call. The views point at string literals made by the macro, so they
    // stay valid after the local record is gone.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        const SaveRecord r;
        ForEachField(r, NameCollector{out});
        return out;
    }();
    return names;
}

SaveRecord SaveRecord::Read(const json& stored, std::vector<FieldProblem>& problems) {
    SaveRecord fresh;
    if (!stored.is_object()) {
        problems.push_back({"", "the record is not an object", false});
        return fresh;
    }
    ForEachField(fresh, Reader{stored, problems});
    // Whatever is not in the field list is copied to the side, so loading and saving again does
    // not lose it. A known field with a bad value is not copied; only its problem is recorded.
    const auto& names = FieldNames();
    const std::set<std::string_view> known(names.begin(), names.end());
    for (const auto& [k, v] : stored.items())
        if (!known.count(k)) fresh._unknownFields[k] = v;
    return fresh;
}

void SaveRecord::EncodeJson(std::string& out) const {
    out += '{';
    ForEachField(*this, Writer{out});
    for (const auto& [k, v] : _unknownFields.items()) {
        // The comma needs no check, because the field list above has already written at least one
        // member.
        out += ',';
        PutString(out, k);
        out += ':';
        out += v.dump(-1, ' ', false, json::error_handler_t::replace);
    }
    out += '}';
}

void SaveRecord::ResetStageData() {
    // A first record starts with 200, so this is not a return to the defaults. Player level and
    // experience are not touched either, nor are the unknown members.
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
    std::string text;
    r.EncodeJson(text);
    // Going through the text keeps one encoder for both forms. Parsing sorts object members by
    // key, so the order of the goods in a book is lost here although EncodeJson writes it.
    j = json::parse(text);
}

void from_json(const nlohmann::json& j, SaveRecord& r) {
    std::vector<SaveRecord::FieldProblem> problems;
    // Reads into a separate record, so r is unchanged when this throws. A missing field counts as
    // a problem too, which makes this stricter than calling Read and using what it returns.
    SaveRecord read = SaveRecord::Read(j, problems);
    if (!problems.empty()) throw SaveRecordFormatError(problems.front().Text());
    r = std::move(read);
}

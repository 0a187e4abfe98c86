/*
 * Pins the JSON form of a save record, the field-by-field reading of it and the verdict on a whole
 * save file. Filled() gives a record in which each field differs from a new one, so a field lost
 * on the way to JSON or back shows up as a default. SaveRecord::Read carries on past bad fields
 * and lists them as problems, while get<SaveRecord>() throws on the same input; the field cases
 * run both. GameManager::ValidateSave sorts a file into Usable, Damaged or Unusable. The last test
 * covers what ResetStageData clears and what it leaves alone.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "Managers/FilledRecord.h"
#include "Managers/GameManager.h"
#include "Managers/SaveRecord.h"

using ManagersTest::Filled;
using nlohmann::json;

namespace {

// The stored format: these names, in this order. Renaming, dropping or moving a field breaks
// every save already on a player's disk.
TEST(SaveRecordTest, TheStoredFieldNamesAreFixed) {
    const std::vector<std::string_view> expected = {"UpgradeZoneTrigger",
                                                    "first_CurrentStage",
                                                    "second_CurrentStage",
                                                    "first_open",
                                                    "first_loading",
                                                    "first_ingame",
                                                    "first_camera_complete",
                                                    "first_tutorial_tap",
                                                    "second_tutorial_tap",
                                                    "third_tutorial_tap",
                                                    "first_tutorial_popup_tap",
                                                    "first_huntingzone_enter",
                                                    "first_monster_kill",
                                                    "first_food_setting",
                                                    "first_food_production",
                                                    "first_food_serve",
                                                    "first_food_sales",
                                                    "first_costume_gatcha",
                                                    "first_costume_equip",
                                                    "first_costume_upgrade",
                                                    "SuperHunterInitialTrigger",
                                                    "InitialTutorialClear",
                                                    "InitialCostumeGacha",
                                                    "PopUpTutorialClear",
                                                    "CurrentStageLevel",
                                                    "Gold",
                                                    "Diamond",
                                                    "RedGem",
                                                    "CurrentPlayerLevel",
                                                    "CurrentPlayerExp",
                                                    "CreatureItems",
                                                    "BuildingInputItems",
                                                    "BuildingOutputItems",
                                                    "CurrentBuildingLevel",
                                                    "CurrentBuildingOption1Level",
                                                    "CurrentBuildingOption2Level",
                                                    "ActiveStatusSettingIndex",
                                                    "BuildingActiveStatuses",
                                                    "HuntingZoneActiveStatuses",
                                                    "RequiredMoneyForBuildingActive",
                                                    "RequiredMoneyForHuntingZoneActive",
                                                    "CurrentListQuestIndex",
                                                    "ListQuestClearStatuses",
                                                    "QuestClearStatuses",
                                                    "QuestCurrentGoalCounts"};
    // The field count also stands behind the 45 and 46 members and the 44 missing fields expected
    // further down, so adding a field means changing all of these together.
    ASSERT_EQ(expected.size(), 45u);
    EXPECT_EQ(SaveRecord::FieldNames(), expected);

    // The encoded record holds exactly these members, in this order.
    std::string text;
    Filled().EncodeJson(text);
    // ordered_json keeps members in the order of the text. Plain json sorts them by name, which
    // would hide a moved field.
    const auto ordered = nlohmann::ordered_json::parse(text);
    // These are views of the keys inside ordered, so ordered has to outlive them.
    std::vector<std::string_view> written;
    for (const auto& [name, value] : ordered.items()) written.push_back(name);
    EXPECT_EQ(std::vector<std::string>(written.begin(), written.end()),
              std::vector<std::string>(expected.begin(), expected.end()));
}

TEST(SaveRecordTest, EveryFieldIsWrittenAndReadBack) {
    const SaveRecord filled = Filled();
    const json stored = filled;
    ASSERT_EQ(stored.size(), 45u);
    std::vector<SaveRecord::FieldProblem> problems;
    const SaveRecord back = SaveRecord::Read(stored, problems);
    // Stops the test here on failure, since the comparisons below mean little once a field has
    // been replaced by its default. The message may call front() because it is only built when the
    // list is not empty.
    ASSERT_TRUE(problems.empty()) << problems.front().Text();
    // Field by field against the filled record, so one that is written but not read shows.
    const json again = back;
    for (std::string_view name : SaveRecord::FieldNames()) {
        const std::string n(name);
        EXPECT_EQ(again.at(n), stored.at(n)) << n;
        // Guards the check above it: a field that Filled() left at its new value would compare
        // equal even if Read skipped it. A field added to SaveRecord therefore needs a distinct
        // value in Filled() too.
        EXPECT_NE(stored.at(n), json(SaveRecord{}).at(n)) << n << " must differ from its new value here";
    }
    // The loop compares JSON with JSON. These look at the typed members themselves: a plain
    // number, a map nested under integer keys, and a status turned back from its name.
    EXPECT_EQ(back.RedGem, 6);
    EXPECT_EQ(back.QuestCurrentGoalCounts.at(1).at(4), 17);
    EXPECT_EQ(back.HuntingZoneActiveStatuses.at("HuntingZone_B"), EActiveStatus::Lock);
}

TEST(SaveRecordTest, StoredFormUsesFieldNamesNumbersAsTextAndStatusNames) {
    const json stored = Filled();
    // JSON object keys are text, so the integer keys 2 and 1 are stored as "2" and "1". A negative
    // key such as -1 keeps its sign.
    EXPECT_EQ(stored["QuestClearStatuses"], json::parse(R"({"2": {"1": true, "2": false}})"));
    EXPECT_EQ(stored["PopUpTutorialClear"], json::parse(R"({"-1": false, "3": true})"));
    // Statuses are written by name. Reading also takes the number, as the case with 2 for
    // HuntingZone_A below shows, but writing gives the name again.
    EXPECT_EQ(stored["BuildingActiveStatuses"]["StandA_A"], "Standby");
    EXPECT_EQ(stored["CreatureItems"]["Player"]["Material_A"], 3);
}

TEST(SaveRecordTest, KeysNeedingEscapesAndBadTextEncodeToValidJson) {
    SaveRecord r;
    // The NUL key needs its length of 6 spelled out; built from the bare literal, the string would
    // end after "nul".
    const std::string kept[] = {"quote\"d", "back\\slash", "tab\tand\nline", "ünïcode", std::string("nul\0in", 6)};
    for (const std::string& key : kept) r.CurrentBuildingLevel[key] = 2;
    // The byte 0xFF cannot occur anywhere in UTF-8, so this key cannot be written as it stands. It
    // gets the value 3 to tell it apart from the keys that must survive unchanged.
    r.CurrentBuildingLevel[std::string("bad\xff")] = 3;
    std::string text;
    r.EncodeJson(text);
    const json parsed = json::parse(text);  // throws on invalid JSON or UTF-8
    for (const std::string& key : kept) {
        // value() gives 0 for a key that is not there, so a key damaged by the encoding fails as 0
        // against 2 and is named in the message.
        EXPECT_EQ(parsed["CurrentBuildingLevel"].value(key, 0), 2) << key;
    }
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character: the single bad byte becomes
    // one such character and the rest of the key stays.
    EXPECT_EQ(parsed["CurrentBuildingLevel"].value("bad\xEF\xBF\xBD", 0), 3) << "invalid UTF-8 is replaced";
}

TEST(SaveRecordTest, UnknownMembersAreKeptAndWrittenBack) {
    json stored = Filled();
    stored["FutureFeature"] = {{"x", 1}};
    std::vector<SaveRecord::FieldProblem> problems;
    // The unknown member has to travel inside the SaveRecord that Read returns, because the JSON
    // is built again from that record alone. The 45 known fields plus this one make 46.
    const json back = SaveRecord::Read(stored, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(back["FutureFeature"]["x"], 1);
    EXPECT_EQ(back.size(), 46u);
}

TEST(SaveRecordTest, ANewRecordHasTheFirstRunValues) {
    const SaveRecord r;
    EXPECT_EQ(r.Gold, 200);
    EXPECT_EQ(r.CurrentPlayerLevel, 1);
    EXPECT_EQ(r.Diamond + r.RedGem + r.CurrentPlayerExp + r.ActiveStatusSettingIndex + r.CurrentStageLevel, 0);
    const json stored = r;
    // Goes over the JSON rather than the members, so a flag added later is held to starting as
    // false without being listed here.
    for (const auto& [name, value] : stored.items()) {
        if (value.is_boolean()) {
            EXPECT_FALSE(value.get<bool>()) << name;
        }
    }
}

// One field of a whole record replaced by a stored value: the read reports that field alone,
// keeps its New value, and every other field (the filled values) survives.
struct FieldCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* field;
    // JSON text, not the bare value: a stored string carries its own quotes, so "\"lots\"" is a
    // string while "true" is a boolean.
    const char* stored;
    const char* reported;            // part of the problem's text; "" when the value is fine
    // Looked at only when reported is empty. The status 2, for example, is accepted but comes back
    // as "Lock".
    const char* readBack = nullptr;  // how a fine value is written back, when not as stored
};

class StrictFieldTest : public ::testing::TestWithParam<FieldCase> {};

// Runs each case through the lenient Read first and, if the value is bad, through the strict
// conversion as well. Cases with a good value return early, before the strict part.
TEST_P(StrictFieldTest, ABadValueIsReportedByNameAndOnlyItsFieldDefaults) {
    const FieldCase& c = GetParam();
    json stored = Filled();
    stored[c.field] = json::parse(c.stored);
    std::vector<SaveRecord::FieldProblem> problems;
    const json back = SaveRecord::Read(stored, problems);
    if (*c.reported == '\0') {
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().Text());
        EXPECT_EQ(back[c.field], c.readBack ? json::parse(c.readBack) : stored[c.field]);
        return;
    }
    // Must stop the test on failure, because problems[0] is read right after. A count of one also
    // means that a bad value does not spill over into other fields.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].field, c.field);
    EXPECT_NE(problems[0].Text().find(c.reported), std::string::npos) << problems[0].Text();
    // The fallback is for the whole field, not for the bad element. With {"Player": {"Material_A":
    // -3}} the problem names the path down to Material_A, yet all of CreatureItems goes back to
    // its new value.
    EXPECT_EQ(back[c.field], json(SaveRecord{})[c.field]) << "the bad field takes its new value";
    for (std::string_view name : SaveRecord::FieldNames()) {
        if (name != c.field) {
            EXPECT_EQ(back[std::string(name)], stored[std::string(name)]) << name;
        }
    }
    // The strict conversion refuses the same record, naming the field.
    try {
        (void)stored.get<SaveRecord>();
        // Reached only when the conversion did not throw.
        ADD_FAILURE() << "accepted";
    } catch (const SaveRecordFormatError& e) {
        EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
}

// Several numbers sit where narrowing too early would let them through. 2147483648 is one past the
// largest int, 18446744073709551615 would become -1 as a signed 64-bit number, 4294967296 is 2^32
// and would be cut to 0 in 32 bits, and 4294967298 would be cut to 2, which is a valid status. The
// range has to be checked on the full value. 2.0 is refused although it is whole, because the JSON
// parser holds it as a floating-point number. The index in the test name keeps the many Gold cases
// apart.
INSTANTIATE_TEST_SUITE_P(
    Values, StrictFieldTest,
    ::testing::Values(
        FieldCase{"Gold", "2147483648", "2147483648 is outside 0..2147483647"},
        FieldCase{"Gold", "1e20", "is not a whole number"}, FieldCase{"Gold", "1.9", "1.9 is not a whole number"},
        FieldCase{"Gold", "2.0", "is not a whole number"}, FieldCase{"Gold", "true", "true is not a whole number"},
        FieldCase{"Gold", "\"lots\"", "\"lots\" is not a whole number"}, FieldCase{"Gold", "-1", "-1 is outside"},
        FieldCase{"Gold", "-9223372036854775808", "is outside"},
        FieldCase{"Gold", "18446744073709551615", "is outside"}, FieldCase{"Gold", "2147483647", ""},
        FieldCase{"Gold", "0", ""}, FieldCase{"RedGem", "-5", "RedGem: -5 is outside"},
        FieldCase{"Diamond", "null", "null is not a whole number"},
        FieldCase{"CurrentPlayerLevel", "0", "0 is outside 1.."}, FieldCase{"CurrentPlayerExp", "-1", "is outside"},
        FieldCase{"CurrentListQuestIndex", "-1", ""}, FieldCase{"CurrentListQuestIndex", "-2", "is outside -1.."},
        FieldCase{"first_open", "1", "1 is not true or false"},
        FieldCase{"first_food_sales", "\"true\"", "is not true or false"},
        FieldCase{"CreatureItems", R"({"Player": {"Material_A": -3}})", "CreatureItems/Player/Material_A: -3"},
        FieldCase{"BuildingInputItems", R"({"KitchenA_A": {"Material_A": "2"}})", "/KitchenA_A/Material_A"},
        FieldCase{"BuildingOutputItems", "[1, 2]", "is not an object"},
        FieldCase{"CurrentBuildingLevel", R"({"KitchenA_A": 0})", "/KitchenA_A: 0 is outside 1.."},
        FieldCase{"CurrentBuildingOption2Level", R"({"KitchenA_A": 2.5})", "is not a whole number"},
        FieldCase{"RequiredMoneyForBuildingActive", R"({"StandA_A": 4294967296})", "is outside"},
        FieldCase{"BuildingActiveStatuses", R"({"KitchenA_A": "Open"})", "is not a status"},
        FieldCase{"HuntingZoneActiveStatuses", R"({"HuntingZone_A": 4294967298})", "is not a status"},
        FieldCase{"HuntingZoneActiveStatuses", R"({"HuntingZone_A": 2})", "", R"({"HuntingZone_A": "Lock"})"},
        FieldCase{"QuestClearStatuses", R"({"two": {}})", "key \"two\" is not a whole number"},
        FieldCase{"PopUpTutorialClear", R"({"99999999999": true})", "is not a whole number"},
        FieldCase{"QuestCurrentGoalCounts", R"({"1": {"4": -1}})", "/1/4: -1 is outside"},
        FieldCase{"ListQuestClearStatuses", R"({"1": {"0": 0}})", "is not true or false"}),
    [](const auto& info) { return std::to_string(info.index) + "_" + info.param.field; });

TEST(SaveRecordTest, MissingFieldsAreReportedAsMissingAndTakeTheirNewValues) {
    std::vector<SaveRecord::FieldProblem> problems;
    const SaveRecord r = SaveRecord::Read(json::parse(R"({"Diamond": 4})"), problems);
    EXPECT_EQ(r.Diamond, 4);
    EXPECT_EQ(r.Gold, 200);
    EXPECT_EQ(r.CurrentPlayerLevel, 1);
    // All 45 fields except Diamond. The missing flag tells an absent field from one that is
    // present with a bad value, though both take the new value.
    ASSERT_EQ(problems.size(), 44u);
    for (const auto& p : problems) EXPECT_TRUE(p.missing) << p.Text();
}

// How the game root judges a save file.
struct VerdictCase {
    const char* label;
    const char* file;
    Engine::SaveStore::Verdict verdict;
};

class SaveVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(SaveVerdictTest, IsJudgedByTheRecordItHolds) {
    json root = json::parse(GetParam().file);
    // Lets the table stay plain text: the string "whole" stands for a complete record and is
    // swapped for one before the file is judged.
    if (root.contains("SaveRecord") && root["SaveRecord"] == "whole") root["SaveRecord"] = Filled();
    std::string why;
    EXPECT_EQ(GameManager::ValidateSave(root, why), GetParam().verdict) << why;
    // A file that is turned down must say why and name the record; for a usable file the text is
    // not checked.
    if (GetParam().verdict != Engine::SaveStore::Verdict::Usable) {
        EXPECT_NE(why.find("SaveRecord"), std::string::npos) << why;
    }
}

// Damaged needs something to rescue: {"Gold": 5} has one readable field and 44 missing ones.
// {"Other": 1} holds no known field at all, so it is Unusable, just like an empty record or one
// that is not an object.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveVerdictTest,
    ::testing::Values(
        VerdictCase{"Whole", R"({"SaveRecord": "whole"})", Engine::SaveStore::Verdict::Usable},
        VerdictCase{"OneBadField", R"({"SaveRecord": {"Gold": "many", "Diamond": 1}})",
                    Engine::SaveStore::Verdict::Damaged},
        VerdictCase{"SomeFieldsMissing", R"({"SaveRecord": {"Gold": 5}})", Engine::SaveStore::Verdict::Damaged},
        VerdictCase{"EmptyRecord", R"({"SaveRecord": {}})", Engine::SaveStore::Verdict::Unusable},
        VerdictCase{"OnlyUnknownMembers", R"({"SaveRecord": {"Other": 1}})", Engine::SaveStore::Verdict::Unusable},
        VerdictCase{"NoRecord", R"({})", Engine::SaveStore::Verdict::Unusable},
        VerdictCase{"RecordNotAnObject", R"({"SaveRecord": [1]})", Engine::SaveStore::Verdict::Unusable}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SaveRecordTest, ResetStageDataClearsTheStageAndKeepsTheRest) {
    SaveRecord r = Filled();
    r.ResetStageData();
    // The reset does not go back to a new record: Gold becomes 300 here, while a new record starts
    // with 200.
    EXPECT_EQ(r.Gold, 300);
    EXPECT_EQ(r.ActiveStatusSettingIndex, 0);
    // -1 is the lowest index that reading accepts, so a record that has just been reset can be
    // saved and loaded again.
    EXPECT_EQ(r.CurrentListQuestIndex, -1);
    EXPECT_TRUE(r.CreatureItems.empty() && r.BuildingInputItems.empty() && r.BuildingOutputItems.empty());
    EXPECT_TRUE(r.CurrentBuildingLevel.empty() && r.CurrentBuildingOption1Level.empty() &&
                r.CurrentBuildingOption2Level.empty());
    EXPECT_TRUE(r.RequiredMoneyForBuildingActive.empty() && r.RequiredMoneyForHuntingZoneActive.empty());
    EXPECT_TRUE(r.ListQuestClearStatuses.empty() && r.QuestClearStatuses.empty() && r.QuestCurrentGoalCounts.empty());

    // A second filled record to compare with, since r has already been changed.
    const SaveRecord before = Filled();
    EXPECT_EQ(r.Diamond, before.Diamond);
    EXPECT_EQ(r.RedGem, before.RedGem);
    EXPECT_EQ(r.CurrentStageLevel, before.CurrentStageLevel);
    EXPECT_EQ(r.CurrentPlayerLevel, before.CurrentPlayerLevel);
    EXPECT_EQ(r.CurrentPlayerExp, before.CurrentPlayerExp);
    // Both status maps outlive the reset, although the required-money maps that go with them are
    // emptied above.
    EXPECT_EQ(r.BuildingActiveStatuses, before.BuildingActiveStatuses);
    EXPECT_EQ(r.HuntingZoneActiveStatuses, before.HuntingZoneActiveStatuses);
    EXPECT_EQ(r.PopUpTutorialClear, before.PopUpTutorialClear);
    EXPECT_TRUE(r.first_food_sales && r.SuperHunterInitialTrigger && r.InitialCostumeGacha);
}

}  // namespace

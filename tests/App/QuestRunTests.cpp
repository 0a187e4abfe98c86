// The quests through the command line across real restarts: a list finished in one run is
// paid in the next, on the village and on the bay alike (a game saved on the bay loads the
// village's scene first, then its own).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "StageRun.h"

namespace AppTest {
namespace {

using json = nlohmann::json;

const std::string kMain = "UI_HUD/BranchCanvasGame/UI_Panel_Main/";
const std::string kWindow = kMain + "Quest/MainWindow/Window/";

class QuestRun : public StageRun {
protected:
    // One run with more on the command line than StageRun's (a --scene).
    json RunWith(const std::string& arguments, const json& script, double seconds, const std::string& tag) {
        const fs::path input = _dir / (tag + "-input.json"), dump = _dir / (tag + "-dump.json");
        std::ofstream(input) << script.dump();
        result = TestSupport::RunCannery("--headless --seconds " + std::to_string(seconds) + " " + arguments +
                                         " --content \"" + std::string(CANNERY_SOURCE_DIR) +
                                         "/content\" --save-dir \"" + Saves().string() + "\" --input \"" +
                                         input.string() + "\" --dump \"" + dump.string() + "\"");
        std::ifstream in(dump);
        return in ? json::parse(in, nullptr, false) : json();
    }
    // The stored record with `edit` applied, written back.
    template <class Edit>
    void EditSave(Edit edit) {
        json save = ReadSave();
        ASSERT_TRUE(save.is_object());
        edit(save["SaveRecord"]);
        std::ofstream(Saves() / "save.json") << save.dump();
    }
};

json Taps(const std::vector<std::pair<double, std::string>>& taps) {
    json script = json::array();
    for (const auto& [t, path] : taps) script.push_back({{"t", t}, {"tap", path}});
    return script;
}

// The first list of each stage, finished in one run and paid after a restart by taps alone:
// every row's Claim, the list's "Get reward", the reward panel.
TEST_F(QuestRun, AListFinishedBeforeAQuitIsPaidAfterTheRestartOnEveryStage) {
    struct Case {
        const char* name;
        int stage;
        const char* firstRunArguments;  // how the first run reaches the stage
        int startGold;
        std::vector<std::pair<int, int>> firstList;  // quest index, goal
        int questGold;                               // the list's quests' gold rewards
        int listGold;
    };
    const Case cases[] = {
        {"the village", 1, "", 200, {{0, 3}, {1, 5}, {2, 5}, {3, 5}}, 110, 100},
        {"the bay", 2, "--scene stage2", 300, {{0, 3}, {1, 15}, {2, 10}}, 130, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Saves());
        fs::create_directories(Saves());
        WriteSave({{"CurrentStageLevel", 1}, {"InitialTutorialClear", true}, {"first_CurrentStage", true}});
        const json first = RunWith(c.firstRunArguments, json::array(), 0.5, "first");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        ASSERT_EQ(first["quests"]["stage"], c.stage);
        ASSERT_EQ(first["gold"], c.startGold);
        // What the first run left: the first list's quests done, their rewards still to take.
        const std::string stage = std::to_string(c.stage);
        EditSave([&](json& record) {
            // The first list's three places (each stage's first trade) are open.
            record["BuildingActiveStatuses"] = {{"KitchenA_A", "Active"}, {"StandA_A", "Active"}};
            record["HuntingZoneActiveStatuses"] = {{"HuntingZone_A", "Active"}};
            record["ActiveStatusSettingIndex"] = 3;
            for (const auto& [index, goal] : c.firstList)
                record["QuestCurrentGoalCounts"][stage][std::to_string(index)] = goal;
        });

        std::vector<std::pair<double, std::string>> taps{{0.5, kMain + "Quest/Thumbnail"}};
        for (size_t row = 0; row < c.firstList.size(); ++row)
            taps.push_back(
                {0.7 + 0.2 * static_cast<double>(row), kWindow + "Rows/Row" + std::to_string(row) + "/Claim"});
        taps.push_back({1.7, kWindow + "Reward/Button"});
        taps.push_back({2.0, kMain + "QuestReward/Tap"});
        const json second = RunWith("", Taps(taps), 2.5, "second");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        ASSERT_EQ(second["stage"]["level"], c.stage);
        for (const auto& q : second["quests"]["quests"]) {
            if (q["list"] != 1) continue;
            EXPECT_EQ(q["claimed"], true) << q.dump();
        }
        EXPECT_EQ(second["quests"]["currentList"], 2) << "the list reward was paid and the next list came up";
        EXPECT_EQ(second["saveRecord"]["ListQuestClearStatuses"][stage]["1"], true);
        EXPECT_EQ(second["gold"], c.startGold + c.questGold + c.listGold);

        // And it stays paid: a third run opens on the second list with the same gold.
        const json third = RunWith("", json::array(), 0.5, "third");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(third["quests"]["currentList"], 2);
        EXPECT_EQ(third["gold"], second["gold"]);
    }
}

// Every place a shipped quest names is one its stage has: a misspelt key would leave the
// quest unfinishable.
TEST_F(QuestRun, TheShippedQuestsNamePlacesOfTheirOwnStage) {
    for (const char* arguments : {"", "--scene stage2"}) {
        SCOPED_TRACE(arguments);
        fs::remove_all(Saves());
        fs::create_directories(Saves());
        const json dump = RunWith(arguments, json::array(), 0.2, "places");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        ASSERT_FALSE(dump["quests"]["quests"].empty());
        int keyed = 0;
        for (const auto& q : dump["quests"]["quests"]) {
            keyed += !q["keys"].empty();
            for (const auto& key : q["keys"]) {
                const std::string k = key.get<std::string>();
                EXPECT_TRUE(dump["buildings"].contains(k) || dump["huntingZones"].contains(k))
                    << "quest " << q["index"] << " names " << k;
            }
        }
        EXPECT_GT(keyed, 0);
    }
}

}  // namespace
}  // namespace AppTest

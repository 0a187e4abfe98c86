// The economy through the command line: the dump names every building and hunting zone with
// its state, and two runs of the real binary on one save folder are one game: what was bought
// stays open, a half-paid pad keeps what was paid, and kitchens cook what they were given.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "Support/CanneryProcess.h"

namespace fs = std::filesystem;

namespace {

// Starts the game as a child process and judges it by the JSON state it dumps when it ends. The
// fixture gives each test a private folder with one save folder inside, shared by all runs of that
// test, while the dumps sit outside it under their own numbers. State therefore passes from run to
// run solely through the save folder. Prepare has to come before the run it should influence,
// since it plays a run of its own and then overwrites save.json with the edited record.
class EconomyRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests running at the same time out of
        // each other's folders. An id can come round again, so leftovers are removed first.
        _dir = fs::temp_directory_path() / ("cannery-economy-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        _saves = _dir / "save";
        fs::create_directories(_saves);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // One headless run on the test's save folder; returns its dump.
    nlohmann::json Run(double seconds) {
        // A new name for each run means a run that writes no dump can't be mistaken for the one
        // before it.
        const fs::path dump = _dir / ("dump-" + std::to_string(++_runs) + ".json");
        auto r = TestSupport::RunCannery("--headless --seconds " + std::to_string(seconds) + " --content \"" +
                                         std::string(CANNERY_SOURCE_DIR) + "/content\" --save-dir \"" +
                                         _saves.string() + "\" --dump \"" + dump.string() + "\"");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(dump);
        // With exceptions turned off, a missing or cut-off dump parses to a discarded value, on
        // which contains() is false. Callers should check contains() before they index into the
        // result.
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Leaves the save as a player who got this far would have left it.
    void Prepare(const std::function<void(nlohmann::json&)>& edit) {
        // A run of zero seconds still yields a complete record, so edit has to set just the fields
        // its test is about.
        nlohmann::json fresh = Run(0);
        // A fatal assertion returns from Prepare alone, not from the test that called it. The
        // caller has to look at HasFatalFailure() itself before going on.
        ASSERT_TRUE(fresh.contains("saveRecord"));
        nlohmann::json record = fresh["saveRecord"];
        edit(record);
        std::ofstream(_saves / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
    }

    fs::path _dir;
    fs::path _saves;
    int _runs = 0;
};

TEST_F(EconomyRun, TheDumpNamesEveryBuildingAndHuntingZoneWithItsState) {
    nlohmann::json dump = Run(0.5);
    ASSERT_TRUE(dump.contains("buildings")) << dump.dump();
    ASSERT_TRUE(dump.contains("huntingZones"));
    const auto& buildings = dump["buildings"];
    for (const char* key :
         {"KitchenA_A", "KitchenB_B", "KitchenC_C", "StandA_A", "StandB_B", "StandB_C", "ManagementDesk"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(buildings.contains(key));
        const auto& b = buildings[key];
        for (const char* field :
             {"status", "position", "places", "paid", "required", "input", "output", "producing", "progress"})
            EXPECT_TRUE(b.contains(field)) << field;
        EXPECT_TRUE(b["places"].contains("centre"));
    }
    EXPECT_EQ(buildings["KitchenA_A"]["status"], "Standby");
    EXPECT_EQ(buildings["KitchenA_A"]["required"], 60);
    EXPECT_EQ(buildings["StandA_A"]["status"], "Lock");
    EXPECT_EQ(buildings["ManagementDesk"]["status"], "Active");
    EXPECT_TRUE(buildings["ManagementDesk"]["places"].contains("payment"));
    EXPECT_TRUE(buildings["KitchenA_A"]["places"].contains("unlock"));
    for (const char* key : {"HuntingZone_A", "HuntingZone_B", "HuntingZone_C"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(dump["huntingZones"].contains(key));
        const auto& z = dump["huntingZones"][key];
        for (const char* field : {"status", "position", "places", "paid", "required", "dropped"})
            EXPECT_TRUE(z.contains(field)) << field;
        EXPECT_EQ(z["status"], "Lock");
        EXPECT_EQ(z["dropped"], 0);
    }
    EXPECT_EQ(dump["huntingZones"]["HuntingZone_A"]["required"], 50);
}

TEST_F(EconomyRun, TwoRunsOnOneSaveFolderAreOneGame) {
    // The amount stored for KitchenB_B is what is still owed, not what was paid: 120 left of a
    // price of 200 must show up as 80 paid.
    Prepare([](nlohmann::json& r) {
        r["Gold"] = 30;
        r["BuildingActiveStatuses"] = {{"KitchenA_A", "Active"}, {"StandA_A", "Active"}};
        r["HuntingZoneActiveStatuses"] = {{"HuntingZone_A", "Active"}};
        r["BuildingInputItems"]["KitchenA_A"] = {{"Material_A", 3}};
        r["RequiredMoneyForBuildingActive"] = {{"KitchenB_B", 120}};
    });
    if (HasFatalFailure()) return;

    nlohmann::json first = Run(1.0);
    const auto& kitchen = first["buildings"]["KitchenA_A"];
    EXPECT_EQ(kitchen["status"], "Active");
    EXPECT_TRUE(kitchen["producing"].get<bool>());
    // The bounds are wide because the check is only that the first can is under way, neither just
    // begun nor finished, when the run quits.
    EXPECT_GT(kitchen["progress"].get<double>(), 0.2);
    EXPECT_LT(kitchen["progress"].get<double>(), 0.8);
    EXPECT_EQ(first["buildings"]["StandA_A"]["status"], "Active");
    EXPECT_EQ(first["huntingZones"]["HuntingZone_A"]["status"], "Active");
    EXPECT_EQ(first["buildings"]["KitchenB_B"]["status"], "Lock");
    EXPECT_EQ(first["buildings"]["KitchenB_B"]["paid"], 80);
    EXPECT_EQ(first["buildings"]["KitchenB_B"]["required"], 200);
    EXPECT_EQ(first["gold"], 30);

    // The second run starts from what the first saved when it quit.
    nlohmann::json second = Run(8.0);
    const auto& again = second["buildings"]["KitchenA_A"];
    EXPECT_EQ(again["status"], "Active");
    // The first run quit with a can half cooked. Three cans from three fruit show that the restart
    // neither lost that fruit nor cooked it twice.
    EXPECT_EQ(again["output"], (nlohmann::json{{"ProductA_A", 3}})) << "the fruit was cooked";
    EXPECT_EQ(again["input"], nlohmann::json::object());
    EXPECT_FALSE(again["producing"].get<bool>());
    EXPECT_EQ(second["buildings"]["StandA_A"]["status"], "Active");
    EXPECT_EQ(second["huntingZones"]["HuntingZone_A"]["status"], "Active");
    EXPECT_EQ(second["buildings"]["KitchenB_B"]["paid"], 80);
    // The dump counts up and the save counts down, and both must agree after two restarts: 80 paid
    // + 120 owed = 200.
    EXPECT_EQ(second["saveRecord"]["RequiredMoneyForBuildingActive"]["KitchenB_B"], 120);
    EXPECT_EQ(second["gold"], 30);
}

}  // namespace

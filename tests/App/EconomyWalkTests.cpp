// The economy played through the command line, the player walked by the joystick with
// walkTo: buying the first kitchen, cooking fruit and stocking a stand, collecting the desk's
// coins, and a pad left half-paid across a restart.
#include "App/StageRun.h"

namespace AppTest {
namespace {

using EconomyWalk = StageRun;

TEST_F(EconomyWalk, ThePlayerBuysTheFirstKitchenAndItIsStillOpenAfterARestart) {
    nlohmann::json dump = Run(nlohmann::json::parse(R"([{"t": 0.2, "walkTo": "KitchenA_A/unlock"}])"), 8, "buy");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto& kitchen = dump["buildings"]["KitchenA_A"];
    EXPECT_EQ(kitchen["status"], "Active") << kitchen.dump();
    EXPECT_EQ(kitchen["paid"], 60);
    EXPECT_EQ(dump["gold"], 200 - 60) << "the price, exactly";
    EXPECT_EQ(dump["saveRecord"]["BuildingActiveStatuses"]["KitchenA_A"], "Active");

    nlohmann::json again = Run(nlohmann::json::array(), 0.5, "again");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(again["buildings"]["KitchenA_A"]["status"], "Active");
    EXPECT_EQ(again["gold"], 140);
}

TEST_F(EconomyWalk, FiveFruitBecomeFiveCansOnTheStand) {
    WriteSave({{"BuildingActiveStatuses", {{"KitchenA_A", "Active"}, {"StandA_A", "Active"}}},
               {"CreatureItems", {{"Player", {{"Material_A", 5}}}}}});
    // Into the kitchen's zone, wait there while it cooks (the cans come to the player as they
    // are done), then to the stand's.
    nlohmann::json dump = Run(nlohmann::json::parse(R"([{"t": 0.2, "walkTo": "KitchenA_A/playerTrade"},
                                                         {"t": 15, "walkTo": "StandA_A/playerTrade"}])"),
                              20);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto& kitchen = dump["buildings"]["KitchenA_A"];
    EXPECT_EQ(kitchen["input"], nlohmann::json::object()) << "all five were handed over and cooked";
    EXPECT_EQ(kitchen["output"], nlohmann::json::object()) << "and every can collected";
    EXPECT_EQ(dump["buildings"]["StandA_A"]["output"], (nlohmann::json{{"ProductA_A", 5}})) << dump["player"].dump();
    EXPECT_EQ(dump["player"]["inventory"], nlohmann::json::object());
    EXPECT_EQ(dump["counters"]["cansMade"], 5);
}

TEST_F(EconomyWalk, TheThirtyNineCoinsOnTheDeskBecomeThirtyNineGold) {
    WriteSave({{"BuildingOutputItems", {{"ManagementDesk", {{"Money", 39}}}}}});
    nlohmann::json dump = Run(nlohmann::json::parse(R"([{"t": 0.2, "walkTo": "ManagementDesk/playerTrade"}])"), 6);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(dump["gold"], 200 + 39);
    EXPECT_EQ(dump["buildings"]["ManagementDesk"]["output"], (nlohmann::json{{"Money", 0}}));
}

TEST_F(EconomyWalk, AHalfPaidPadAsksOnlyForTheRestAfterARestart) {
    WriteSave({{"Gold", 24}});
    nlohmann::json first = Run(nlohmann::json::parse(R"([{"t": 0.2, "walkTo": "KitchenA_A/unlock"}])"), 6, "first");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(first["gold"], 0);
    EXPECT_EQ(first["buildings"]["KitchenA_A"]["paid"], 24);
    EXPECT_NE(first["buildings"]["KitchenA_A"]["status"], "Active");

    nlohmann::json record = ReadSave()["SaveRecord"];
    EXPECT_EQ(record["RequiredMoneyForBuildingActive"]["KitchenA_A"], 36);
    record["Gold"] = 100;  // what the player earned meanwhile
    WriteSave(record);
    nlohmann::json second = Run(nlohmann::json::parse(R"([{"t": 0.2, "walkTo": "KitchenA_A/unlock"}])"), 6, "second");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(second["buildings"]["KitchenA_A"]["status"], "Active");
    EXPECT_EQ(second["gold"], 100 - 36) << "only the rest";
}

}  // namespace
}  // namespace AppTest

// Guests through the command line: with a stand open and stocked, a player serving at the desk
// sees a guest come, take a can, queue and pay within twenty seconds; collecting the coins
// then raises the gold by exactly what the guests paid, the can's price for its material.
#include "App/StageRun.h"

namespace AppTest {
namespace {

using GuestRun = StageRun;

TEST_F(GuestRun, AGuestBuysACanAndPaysAtTheDeskAndTheCoinsBecomeGold) {
    WriteSave({{"BuildingActiveStatuses", {{"StandA_A", "Active"}}},
               {"BuildingOutputItems", {{"StandA_A", {{"ProductA_A", 5}}}}}});
    // Serve for twenty seconds, then collect the coins at the desk's money pad.
    const nlohmann::json script = nlohmann::json::array(
        {{{"t", 0.1}, {"walkTo", "ManagementDesk/payment"}}, {{"t", 20}, {"walkTo", "ManagementDesk/playerTrade"}}});
    nlohmann::json dump = Run(script, 30);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ASSERT_TRUE(dump.contains("guests")) << result.output;

    const auto& counters = dump["counters"];
    const int paid = counters["coinsPaidByGuests"].get<int>();
    EXPECT_GE(counters["cansSold"].get<int>(), 1) << "a guest took a can";
    EXPECT_GE(paid, 10) << "and paid for it while the player served";
    EXPECT_EQ(paid % 10, 0) << "an apple can costs 10";
    EXPECT_LE(paid, 10 * counters["cansSold"].get<int>());
    EXPECT_EQ(dump["gold"], 200 + paid) << "every coin paid became gold";
    EXPECT_EQ(counters["goldCollected"], paid);
    EXPECT_EQ(dump["desk"]["money"], 0) << "none left on the desk";
    EXPECT_EQ(dump["saveRecord"]["Gold"], 200 + paid) << "and the balance is in the save";
    EXPECT_EQ(dump["buildings"]["StandA_A"]["output"].value("ProductA_A", 0), 5 - counters["cansSold"].get<int>());
    // Who is still about: each guest of the list is shaped as the dump promises.
    for (const auto& guest : dump["guests"]) {
        EXPECT_EQ(guest["route"], (nlohmann::json{"StandA_A", "ManagementDesk", ""}));
        EXPECT_TRUE(guest["position"].is_array());
        EXPECT_TRUE(guest["carried"].is_object());
        EXPECT_GE(guest["waiting"].get<double>(), 0.0);
    }
    EXPECT_EQ(dump["guestPool"]["lent"], dump["guests"].size());
}

}  // namespace
}  // namespace AppTest

// The economy played by hand through the command line: the player is walked by the joystick
// to pads, kitchens, stands and the desk, from saves the tests prepare, and the state dump
// (and the save a restart reads) tells what came of it. Every run reuses the test's save
// folder, so a run after another is a restart of the game.
#include <string>

#include "App/StageRun.h"

namespace AppTest {
namespace {

using nlohmann::json;

// What a kitchen keyed "Kitchen<T>_<M>" takes and makes, and the stand that sells what it
// makes: a kitchen of type T cooks fruit Material_<M> into cans Product<T>_<M>; cans of the
// first type stand on the StandA shelves, every other can on StandB shelves.
struct KitchenLine {
    std::string fruit, can, stand;
};
KitchenLine LineOf(const std::string& kitchen) {
    const size_t underscore = kitchen.find('_');
    const std::string type = kitchen.substr(7, underscore - 7), material = kitchen.substr(underscore + 1);
    return {"Material_" + material, "Product" + type + "_" + material,
            std::string(type == "A" ? "StandA_" : "StandB_") + material};
}

class Economy : public StageRun {
protected:
    void SetUp() override {
        StageRun::SetUp();
        _fresh = Run(json::array(), 0.1, "fresh");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        ASSERT_TRUE(_fresh.contains("buildings")) << _fresh.dump();
        // The look must not leave a save behind: every test starts from the save it writes.
        fs::remove_all(Saves());
        fs::create_directories(Saves());
    }

    // The kitchen a fresh stage offers for sale first.
    std::string FirstKitchen() const {
        for (const auto& [key, building] : _fresh["buildings"].items())
            if (key.rfind("Kitchen", 0) == 0 && building["status"] == "Standby") return key;
        return {};
    }

    static json Walk(double t, const std::string& place) { return {{"t", t}, {"walkTo", place}}; }

    json _fresh;
};

TEST_F(Economy, PayingTheFirstKitchensPadOpensItForGood) {
    const std::string kitchen = FirstKitchen();
    ASSERT_FALSE(kitchen.empty()) << "a fresh stage offers a kitchen for sale: " << _fresh["buildings"].dump();
    const int gold = _fresh["gold"], price = _fresh["buildings"][kitchen]["required"];
    ASSERT_GT(price, 0);
    ASSERT_GE(gold, price) << "the starting gold opens the first kitchen";

    json paid = Run(json::array({Walk(0.2, kitchen + "/unlock")}), 15, "pay");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(paid["buildings"][kitchen]["status"], "Active") << paid["buildings"][kitchen].dump();
    EXPECT_EQ(paid["gold"], gold - price) << "the pad takes its price and not a coin more";
    EXPECT_EQ(paid["items"]["inFlight"], 0);
    EXPECT_EQ(paid["saveRecord"]["Gold"], gold - price);
    EXPECT_EQ(paid["saveRecord"]["BuildingActiveStatuses"][kitchen], "Active");

    json restarted = Run(json::array(), 0.5, "restart");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(restarted["buildings"][kitchen]["status"], "Active");
    EXPECT_EQ(restarted["gold"], gold - price);
}

TEST_F(Economy, FiveFruitBecomeFiveCansThatStockTheStand) {
    const std::string kitchen = FirstKitchen();
    ASSERT_FALSE(kitchen.empty());
    const KitchenLine line = LineOf(kitchen);
    ASSERT_TRUE(_fresh["buildings"].contains(line.stand)) << line.stand << " sells " << line.can;
    // The kitchen and its stand bought, five fruit in the bag.
    WriteSave({{"BuildingActiveStatuses", {{kitchen, "Active"}, {line.stand, "Active"}}},
               {"CreatureItems", {{"Player", {{line.fruit, 5}}}}}});

    // The player stands in the kitchen's zone while the fruit goes in and the cans come out:
    // five lead times and the flights.
    json cooked = Run(json::array({Walk(0.2, kitchen + "/playerTrade")}), 20, "cook");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const json& k = cooked["buildings"][kitchen];
    EXPECT_EQ(cooked["player"]["inventory"], (json{{line.can, 5}})) << k.dump();
    EXPECT_EQ(k["input"], json::object());
    EXPECT_EQ(k["output"], json::object());
    EXPECT_FALSE(k["producing"].get<bool>());
    EXPECT_EQ(cooked["items"]["inFlight"], 0);

    json stocked = Run(json::array({Walk(0.2, line.stand + "/playerTrade")}), 12, "stock");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(stocked["player"]["inventory"], json::object());
    // Guests come to an open stand and take cans: the shelf, what they took and what is on its
    // way to one make the five.
    const int sold = stocked["counters"]["cansSold"].get<int>() + stocked["items"]["inFlight"].get<int>();
    EXPECT_EQ(stocked["buildings"][line.stand]["output"].value(line.can, 0) + sold, 5);
    EXPECT_EQ(stocked["saveRecord"]["BuildingOutputItems"][line.stand].value(line.can, 0) + sold, 5);
}

TEST_F(Economy, TheDesksCoinsBecomeExactlyThatMuchGold) {
    WriteSave({{"Gold", 100}, {"BuildingOutputItems", {{"ManagementDesk", {{"Money", 39}}}}}});
    json dump = Run(json::array({Walk(0.2, "ManagementDesk/playerTrade")}), 15);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(dump["gold"], 139);
    // The pile keeps its key at 0 coins.
    EXPECT_EQ(dump["buildings"]["ManagementDesk"]["output"].value("Money", -1), 0)
        << dump["buildings"]["ManagementDesk"].dump();
    EXPECT_EQ(dump["items"]["inFlight"], 0);
    EXPECT_EQ(dump["saveRecord"]["Gold"], 139);
    EXPECT_EQ(dump["counters"]["goldCollected"], 39);
}

TEST_F(Economy, AHalfPaidPadAsksOnlyForTheRestAfterARestart) {
    const std::string kitchen = FirstKitchen();
    ASSERT_FALSE(kitchen.empty());
    const int price = _fresh["buildings"][kitchen]["required"];
    ASSERT_GT(price, 2);
    const int part = price / 2;

    // All the gold there is goes in: half the price.
    WriteSave({{"Gold", part}});
    json half = Run(json::array({Walk(0.2, kitchen + "/unlock")}), 10, "half");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(half["gold"], 0);
    EXPECT_EQ(half["buildings"][kitchen]["status"], "Standby");
    EXPECT_EQ(half["buildings"][kitchen]["required"].get<int>() - half["buildings"][kitchen]["paid"].get<int>(),
              price - part);
    EXPECT_EQ(half["saveRecord"]["RequiredMoneyForBuildingActive"][kitchen], price - part);

    // Started again with more gold in the save: the pad still lacks only the rest...
    json saved = ReadSave();
    ASSERT_TRUE(saved.contains("SaveRecord")) << saved.dump();
    saved["SaveRecord"]["Gold"] = 100;
    WriteSave(saved["SaveRecord"]);
    json restarted = Run(json::array(), 0.1, "restart");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const json& pad = restarted["buildings"][kitchen];
    EXPECT_EQ(pad["status"], "Standby");
    EXPECT_EQ(pad["required"].get<int>() - pad["paid"].get<int>(), price - part) << pad.dump();

    // ...and takes that and no more.
    json rest = Run(json::array({Walk(0.2, kitchen + "/unlock")}), 10, "rest");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(rest["gold"], 100 - (price - part));
    EXPECT_EQ(rest["buildings"][kitchen]["status"], "Active");
}

}  // namespace
}  // namespace AppTest

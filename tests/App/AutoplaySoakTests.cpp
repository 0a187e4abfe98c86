// The soak's checks on small dumps: a balanced one passes, and each way of making or losing a
// fruit, a can, a coin or gold out of thin air is caught and named. Then the soak itself, a few
// game minutes of the bot on a fresh save.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "App/AutoplaySoak.h"
#include "App/StageRun.h"

namespace {

using json = nlohmann::json;
using App::AutoplaySoak;

// A run a minute in: 10 fruit dropped (7 picked up, 1 aged out, 2 lying), 6 cans made (2 sold,
// 1 in the kitchen, 2 on the stand, 1 carried), 30 coins paid (20 collected, 10 piled), gold
// 200 + 20 - 170.
json Balanced() {
    return {
        {"time", 60.0},
        {"gold", 50},
        {"items", {{"inFlight", 0}, {"pooled", 20}}},
        {"counters",
         {{"fruitDropped", 10}, {"fruitPickedUp", 7}, {"fruitExpired", 1}, {"cansMade", 6}, {"cansSold", 2},
          {"coinsPaidByGuests", 30}, {"goldCollected", 20}, {"goldSpent", 170}}},
        {"player", {{"position", {-3.0, -2.0}}, {"inventory", {{"ProductA_A", 1}, {"Material_A", 4}}}}},
        {"huntingZones", {{"HuntingZone_A", {{"dropped", 2}, {"position", {-13.0, 5.5}}}}}},
        {"buildings",
         {{"KitchenA_A", {{"input", {{"Material_A", 3}}}, {"output", {{"ProductA_A", 1}}}}},
          {"StandA_A", {{"input", {{"ProductA_A", 2}}}, {"output", {{"ProductA_A", 2}}}}},
          {"ManagementDesk", {{"output", {{"Money", 10}}}}}}},
    };
}

TEST(AutoplaySoakCheck, ABalancedRunPassesAndEveryThingFromThinAirIsNamed) {
    const AutoplaySoak::Start start{200, 0, 0};
    ASSERT_EQ(AutoplaySoak::CheckBalances(Balanced(), start), std::nullopt);
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        const char* named;  // nullptr: still balanced
    };
    const Case cases[] = {
        {"a fruit vanishes from the ground", [](json& d) { d["huntingZones"]["HuntingZone_A"]["dropped"] = 1; }, "fruit"},
        {"a fruit appears in the counts", [](json& d) { d["counters"]["fruitPickedUp"] = 8; }, "fruit"},
        {"a fruit on its way to the bag", [](json& d) {
             d["counters"]["fruitPickedUp"] = 6;
             d["items"]["inFlight"] = 1;
         }, nullptr},
        {"a can appears on the stand", [](json& d) { d["buildings"]["StandA_A"]["output"]["ProductA_A"] = 3; }, "cans"},
        {"a can vanishes from the bag", [](json& d) { d["player"]["inventory"].erase("ProductA_A"); }, "cans"},
        {"a can in a worker's bag", [](json& d) {
             d["buildings"]["KitchenA_A"]["output"] = json::object();
             d["deliveryMen"] = json::array({{{"bag", {{"ProductA_A", 1}}}}});
         }, nullptr},
        {"coins vanish from the desk", [](json& d) { d["buildings"]["ManagementDesk"]["output"]["Money"] = 6; }, "coins"},
        {"the desk view outranks the store", [](json& d) { d["desk"] = {{"queue", 0}, {"money", 10}}; }, nullptr},
        {"gold appears", [](json& d) { d["gold"] = 51; }, "gold"},
        {"a reward nobody counted", [](json& d) { d["gold"] = 250; }, "gold"},
        {"a reward counted", [](json& d) {
             d["gold"] = 250;
             d["counters"]["goldRewarded"] = 200;
         }, nullptr},
        {"a negative count", [](json& d) { d["buildings"]["KitchenA_A"]["input"]["Material_A"] = -1; }, "negative"},
        {"positions below zero are places, not counts", [](json& d) { d["player"]["position"] = {-9.0, -9.0}; },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json dump = Balanced();
        c.change(dump);
        const auto bad = AutoplaySoak::CheckBalances(dump, start);
        if (!c.named) {
            EXPECT_EQ(bad, std::nullopt) << *bad;
        } else {
            ASSERT_TRUE(bad.has_value());
            EXPECT_NE(bad->find(c.named), std::string::npos) << *bad;
        }
    }
}

TEST(AutoplaySoakCheck, WhatASaveBroughtInIsNotCountedAsMade) {
    // Three cans left in the kitchen by an earlier run: none was made in this one.
    json dump = Balanced();
    dump["buildings"]["KitchenA_A"]["output"]["ProductA_A"] = 4;
    EXPECT_TRUE(AutoplaySoak::CheckBalances(dump, {200, 0, 0}).has_value());
    EXPECT_EQ(AutoplaySoak::CheckBalances(dump, {200, 3, 0}), std::nullopt);
    const AutoplaySoak::Start start = AutoplaySoak::StartOf(dump);
    EXPECT_EQ(start.gold, 50);
    EXPECT_EQ(start.cansHeld, 7);
    EXPECT_EQ(start.coinsPiled, 10);
}

TEST(AutoplaySoakCheck, AMonsterStandingStillForAMinuteIsCaught) {
    AutoplaySoak soak({200, 0, 0});
    auto at = [](double t, double x) {
        json d = Balanced();
        d["time"] = t;
        d["monsters"] = json::array({{{"zone", "HuntingZone_A"}, {"position", {x, 5.0}}},
                                     {{"zone", "HuntingZone_A"}, {"position", {-12.0, 4.0}}}});
        return d;
    };
    EXPECT_EQ(soak.Check(at(60, -14.0)), std::nullopt);
    EXPECT_EQ(soak.Check(at(90, -13.5)), std::nullopt) << "the first one moved; the second has stood 30 s";
    EXPECT_EQ(soak.Check(at(120, -13.0)), std::nullopt) << "a minute, not more";
    const auto bad = soak.Check(at(121, -12.5));
    ASSERT_TRUE(bad.has_value());
    EXPECT_NE(bad->find("HuntingZone_A#1"), std::string::npos) << *bad;
}

// A few game minutes of the real soak: the bot buys, hunts, cooks and stocks, and every
// minute balances.
using SoakRun = AppTest::StageRun;
TEST_F(SoakRun, AFewGameMinutesOfTheBotBalanceEveryMinute) {
    result = TestSupport::RunCannery("--headless --autoplay --soak --seconds 240 --content \"" +
                                     std::string(CANNERY_SOURCE_DIR) + "/content\" --save-dir \"" + Saves().string() +
                                     "\" --dump \"" + (_dir / "dump.json").string() + "\"");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("game hours, resident"), std::string::npos) << result.output;
    std::ifstream in(_dir / "dump.json");
    const json dump = json::parse(in, nullptr, false);
    EXPECT_GE(dump["counters"]["cansMade"].get<int>(), 1) << "the soak played the trade";
}

}  // namespace

// The bot on the shipped stages, through the command line: from a fresh save it buys the
// unlock list's pads in order and pays only what they ask; it plays the whole game, the village
// and then the bay, to its end within the README's bounds; a run is the same for a seed, across
// the trip too; and quitting and starting again from the save plays on as one run would.
#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <iterator>
#include <numeric>
#include <vector>

#include "App/AppOptions.h"
#include "App/StageRun.h"

namespace AppTest {
namespace {

// The bounds written in the README: every pad of the village within N game minutes, the end of
// the bay within M (the bot takes 11 to 12.5 and 22.5 to 24.5 over seeds 1 to 5).
constexpr double kVillageMinutes = 15.0;  // N
constexpr double kGameMinutes = 30.0;     // M

class AutoplayRun : public StageRun {
protected:
    // One autoplay run on the test's save folder; its dump (null when none was written).
    nlohmann::json Autoplay(double seconds, const std::string& tag, const std::string& more = "") {
        const fs::path dump = DumpPath(tag);
        result = TestSupport::RunCannery("--headless --autoplay --seconds " + std::to_string(seconds) + " " + more +
                                         " --content \"" + std::string(CANNERY_SOURCE_DIR) + "/content\" --save-dir \"" +
                                         Saves().string() + "\" --dump \"" + dump.string() + "\"");
        std::ifstream in(dump);
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }
    fs::path DumpPath(const std::string& tag) const { return _dir / (tag + "-dump.json"); }
    std::string Bytes(const std::string& tag) const {
        std::ifstream in(DumpPath(tag), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void FreshSaves() {
        fs::remove_all(Saves());
        fs::create_directories(Saves());
    }
    static const nlohmann::json& ZoneOf(const nlohmann::json& dump, const std::string& key) {
        return dump["buildings"].contains(key) ? dump["buildings"][key] : dump["huntingZones"][key];
    }
};

// The first five pads within eight game minutes (the bot gets there in about six) need fruit
// to sell; until the stage has monsters and guests, the bot gets as far as the starting gold
// takes it (the apple trade).
TEST_F(AutoplayRun, FromAFreshSaveItBuysTheUnlockListInOrderAndPaysWhatThePadsAsk) {
    const nlohmann::json dump = Autoplay(480, "fresh", "--autoplay-unlocks 5");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ASSERT_TRUE(dump.contains("autoplay")) << result.output;
    const nlohmann::json& bot = dump["autoplay"];
    const auto order = bot["order"].get<std::vector<std::string>>();
    ASSERT_GE(order.size(), 5u);
    const bool sells = dump.contains("monsters") && dump.contains("guests");
    const size_t expected = sells ? 5 : 3;

    const nlohmann::json& unlocks = bot["unlocks"];
    ASSERT_GE(unlocks.size(), expected) << bot.dump();
    int prices = 0;
    double last = -1.0;
    for (size_t i = 0; i < unlocks.size(); ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(unlocks[i]["key"], order[i]) << "bought in the list's order";
        EXPECT_GE(unlocks[i]["t"].get<double>(), last);
        last = unlocks[i]["t"].get<double>();
        const nlohmann::json& zone = ZoneOf(dump, order[i]);
        EXPECT_EQ(zone["status"], "Active");
        prices += zone["required"].get<int>();
    }
    for (size_t i = unlocks.size(); i < order.size(); ++i) EXPECT_NE(ZoneOf(dump, order[i])["status"], "Active");
    // It played by walking, paying and tapping: every coin it spent went into the pads it
    // opened and the workers it hired, and what it has is what it took and was given.
    const nlohmann::json& counters = dump["counters"];
    const int hired = (dump["workers"]["cashier"] == true ? 1 : 0) + dump["workers"]["deliveryMen"].get<int>();
    EXPECT_EQ(counters["goldSpent"].get<int>(), prices + 200 * hired);
    EXPECT_EQ(dump["gold"].get<int>(), 200 - counters["goldSpent"].get<int>() + counters["goldCollected"].get<int>() +
                                           counters["goldRewarded"].get<int>());
    EXPECT_EQ(bot["failedWalks"], 0) << bot.dump();
    if (sells) {
        EXPECT_TRUE(bot["done"].get<bool>());
        EXPECT_LT(dump["time"].get<double>(), 480.0);
    } else {
        EXPECT_LT(unlocks[2]["t"].get<double>(), 30.0) << "the apple trade is bought within half a minute";
    }
    for (const auto& sample : bot["goldCurve"]) EXPECT_GE(sample[1].get<int>(), 0);
}

TEST_F(AutoplayRun, TheSameSeedPlaysTheSameGameToTheByte) {
    for (const char* tag : {"first", "second"}) {
        FreshSaves();
        Autoplay(180, tag, "--seed 7");
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }
    const std::string first = Bytes("first"), second = Bytes("second");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "two runs of one seed differ";
    const nlohmann::json dump = nlohmann::json::parse(first, nullptr, false);
    EXPECT_GE(dump["autoplay"]["unlocks"].size(), 3u) << "the runs played";
}

// The parts of the state a save keeps: the books of goods, and what was bought and paid.
const std::vector<const char*> kGoods = {"CreatureItems", "BuildingInputItems", "BuildingOutputItems"};
const std::vector<const char*> kPurchases = {"Gold", "BuildingActiveStatuses", "HuntingZoneActiveStatuses",
                                             "RequiredMoneyForBuildingActive", "RequiredMoneyForHuntingZoneActive",
                                             "ActiveStatusSettingIndex"};
nlohmann::json Saved(const nlohmann::json& dump, bool goods) {
    nlohmann::json out;
    for (const char* field : kPurchases) out[field] = dump["saveRecord"][field];
    if (goods)
        for (const char* field : kGoods) out[field] = dump["saveRecord"][field];
    return out;
}

// N seconds, quit, M more from the save, against one run of N + M: a kitchen cooking across
// the quit, and the bot paying a pad across it. The save keeps no part-cooked can (its fruit
// stays in the kitchen's store and is cooked again from the start), so the quit falls one
// second into a two-second can and M leaves that second of slack. The bot starts again from
// where the stage puts the player (a position is not saved), so its hunt differs after the
// restart; for it the purchases are compared.
TEST_F(AutoplayRun, QuittingAndStartingAgainPlaysOnAsOneRun) {
    struct Case {
        const char* name;
        nlohmann::json save;  // null: a fresh save
        bool autoplay;
        double n, m;
    };
    const Case cases[] = {
        {"a kitchen cooking through the quit",
         {{"BuildingActiveStatuses", {{"KitchenA_A", "Active"}, {"StandA_A", "Active"}}},
          {"BuildingInputItems", {{"KitchenA_A", {{"Material_A", 6}}}}}},
         false, 3.0, 4.5},
        {"the bot paying the apple ground's pad through the quit", nullptr, true, 6.0, 8.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = [&](double seconds, const std::string& tag) {
            return c.autoplay ? Autoplay(seconds, tag) : Run(nlohmann::json::array(), seconds, tag);
        };
        auto start = [&] {
            FreshSaves();
            if (!c.save.is_null()) WriteSave(c.save);
        };
        start();
        const nlohmann::json whole = run(c.n + c.m, "whole");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        start();
        const nlohmann::json before = run(c.n, "before");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const nlohmann::json after = run(c.m, "after");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const bool goods = !c.autoplay;
        EXPECT_NE(Saved(before, goods), Saved(after, goods)) << "the game went on after the restart";
        EXPECT_EQ(Saved(whole, goods), Saved(after, goods));
    }
}

// Where a shipped ground's fence stands around its root: the box around the solid rails of its
// template's "Fence".
std::array<double, 4> FenceAround(const std::string& key, const nlohmann::json& centre) {
    std::ifstream in(std::string(CANNERY_SOURCE_DIR) + "/content/templates/" + key + ".json");
    const nlohmann::json ground = nlohmann::json::parse(in, nullptr, false);
    std::array<double, 4> box{1e9, 1e9, -1e9, -1e9};  // left, bottom, right, top
    for (const auto& child : ground["children"]) {
        if (child["name"] != "Fence") continue;
        for (const auto& rail : child["children"]) {
            if (rail.value("layer", "") != "Collision") continue;
            for (const auto& c : rail["components"]) {
                if (c["type"] != "BoxCollider2D") continue;
                const double x = centre[0].get<double>() + rail["position"][0].get<double>();
                const double y = centre[1].get<double>() + rail["position"][1].get<double>();
                const double w = c["size"][0].get<double>() / 2, h = c["size"][1].get<double>() / 2;
                box = {std::min(box[0], x - w), std::min(box[1], y - h), std::max(box[2], x + w),
                       std::max(box[3], y + h)};
            }
        }
    }
    return box;
}

// The bot hunts every ground of the stage with its gate open; its monsters stay behind the
// fence the whole way (none had to be brought back) and the grounds keep refilling, so the bot
// buys the whole unlock list within N minutes.
TEST_F(AutoplayRun, MonstersStayInsideTheirGroundsAndTheBotBuysTheWholeStage) {
    const nlohmann::json dump = Autoplay(kVillageMinutes * 60, "grounds", "--autoplay-unlocks 9");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ASSERT_TRUE(dump.contains("monsters") && dump.contains("autoplay")) << result.output;
    EXPECT_EQ(result.output.find("outside its ground"), std::string::npos) << "a monster strayed";
    EXPECT_TRUE(dump["autoplay"]["done"].get<bool>()) << dump["autoplay"]["unlocks"].dump();

    std::map<std::string, int> inside;
    for (const auto& monster : dump["monsters"]) {
        const std::string key = monster["zone"];
        SCOPED_TRACE(key + " " + monster["position"].dump());
        ASSERT_TRUE(dump["huntingZones"].contains(key));
        const auto fence = FenceAround(key, dump["huntingZones"][key]["position"]);
        ASSERT_LT(fence[0], fence[2]) << "the ground's template has a fence";
        const double x = monster["position"][0], y = monster["position"][1];
        EXPECT_TRUE(x > fence[0] && x < fence[2] && y > fence[1] && y < fence[3]);
        ++inside[key];
    }
    for (const auto& [key, ground] : dump["huntingZones"].items()) {
        EXPECT_EQ(ground["status"], "Active") << key;
        EXPECT_GT(inside[key], 0) << key << " has monsters";
    }
}

// The whole game from a fresh save: the tutorial followed to its end, every pad of the village
// within N minutes, quest rewards claimed until every list of the village is paid, both workers
// hired, upgrades bought with the red gems the quests gave, the card's trip to the bay, and the
// bay played the same way to its end (every pad open, every list paid) within M, where the bot
// stops by itself. All of it by walks and by taps on controls that could be pressed.
TEST_F(AutoplayRun, FromAFreshSaveItPlaysTheVillageAndTheBayToTheEnd) {
    const nlohmann::json dump = Autoplay(kGameMinutes * 60 + 60, "whole");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ASSERT_TRUE(dump.contains("autoplay")) << result.output;
    const nlohmann::json& bot = dump["autoplay"];
    SCOPED_TRACE(bot["unlocks"].dump() + "\n" + bot["stages"].dump() + "\n" + bot["taps"].dump());

    // The end, within M, and the bot stopped there on its own.
    ASSERT_TRUE(bot["done"].get<bool>());
    ASSERT_TRUE(bot["end"].is_number());
    EXPECT_LT(bot["end"].get<double>(), kGameMinutes * 60);
    EXPECT_NEAR(dump["time"].get<double>(), bot["end"].get<double>(), 0.5);
    EXPECT_EQ(dump["stage"]["level"], 2);

    // The village: its nine pads within N, then the trip, which waits for its last quest list.
    const nlohmann::json& stages = bot["stages"];
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[0]["level"], 1);
    EXPECT_EQ(stages[1]["level"], 2);
    EXPECT_EQ(stages[1]["gold"], 300) << "the bay starts afresh";
    std::vector<const nlohmann::json*> village, bay;
    for (const auto& u : bot["unlocks"]) (u["stage"] == 1 ? village : bay).push_back(&u);
    ASSERT_EQ(village.size(), 9u);
    for (const auto* u : village) EXPECT_LT((*u)["t"].get<double>(), kVillageMinutes * 60) << u->dump();
    EXPECT_GT(stages[1]["t"].get<double>(), (*village.back())["t"].get<double>());

    // The bay: its whole list, in its order, after the arrival.
    const auto order = bot["order"].get<std::vector<std::string>>();
    ASSERT_EQ(bay.size(), order.size());
    for (size_t i = 0; i < bay.size(); ++i) {
        EXPECT_EQ((*bay[i])["key"], order[i]);
        EXPECT_GE((*bay[i])["t"].get<double>(), stages[1]["t"].get<double>());
        EXPECT_EQ(ZoneOf(dump, order[i])["status"], "Active") << order[i];
    }
    // Every quest of the bay claimed and every list of it paid.
    EXPECT_EQ(dump["quests"]["stage"], 2);
    EXPECT_EQ(dump["quests"]["stageCleared"], true);
    for (const auto& q : dump["quests"]["quests"]) EXPECT_EQ(q["claimed"], true) << q.dump();
    for (int list = 1; list <= dump["quests"]["lists"].get<int>(); ++list)
        EXPECT_EQ(dump["saveRecord"]["ListQuestClearStatuses"]["2"][std::to_string(list)], true) << list;
    EXPECT_GT(dump["counters"]["goldRewarded"].get<int>(), 0);

    // The tutorial done, the workers hired, red gems turned into upgrades.
    EXPECT_EQ(dump["tutorial"]["done"], true);
    EXPECT_EQ(dump["tutorial"]["intro"], false) << "the introduction was read";
    EXPECT_EQ(dump["saveRecord"]["InitialTutorialClear"], true);
    EXPECT_EQ(dump["saveRecord"]["third_tutorial_tap"], true);
    EXPECT_EQ(dump["workers"]["cashier"], true);
    EXPECT_GE(dump["workers"]["deliveryMen"].get<int>(), 1);
    int upgraded = 0;
    for (const auto& [key, levels] : dump["upgrades"].items()) upgraded += levels["option2"].get<int>() - 1;
    EXPECT_GT(upgraded, 0) << dump["upgrades"].dump();

    // Played by hand: every walk got where it went and every tap landed on a control that
    // could be pressed.
    EXPECT_EQ(bot["failedWalks"], 0);
    EXPECT_EQ(result.output.find("tap: '"), std::string::npos) << "a tap on a hidden or disabled control";
    for (const char* control : {"Intro/Tap", "Bubble/Next", "Quest/Thumbnail", "Reward/Button", "QuestReward/Tap",
                                "Workers/Button", "Cashier/Buy", "Delivery/Buy", "Card/Go"})
        EXPECT_GT(bot["taps"].value(control, 0), 0) << control;
}

// At 30 frames a second the bot, seed 5, buys buildings standing on their pads (the bay's
// mango kitchen among them), and each grows where the player stands: the player is eased out
// each time, and every walk after starts from free ground.
TEST_F(AutoplayRun, APadBoughtUnderfootDoesNotTrapTheBot) {
    const nlohmann::json dump = Autoplay(1200, "underfoot", "--autoplay-unlocks 15 --dt 0.0333333 --seed 5");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ASSERT_TRUE(dump.contains("autoplay")) << result.output;
    EXPECT_TRUE(dump["autoplay"]["done"].get<bool>()) << dump["autoplay"]["unlocks"].dump();
    EXPECT_EQ(dump["autoplay"]["unlocks"].size(), 15u);
    EXPECT_EQ(dump["autoplay"]["escapes"].get<int>(), 0) << "the player was left inside a building";
    EXPECT_EQ(dump["autoplay"]["failedWalks"].get<int>(), 0);
}

// --autoplay-unlocks counts on over the trip: the village's nine, then the bay's. The run
// across the trip is the same for a seed, to the byte.
TEST_F(AutoplayRun, TheUnlockCountRunsOnIntoTheBayAndTheTripPlaysTheSameForASeed) {
    for (const char* tag : {"first", "second"}) {
        FreshSaves();
        Autoplay(kGameMinutes * 60, tag, "--autoplay-unlocks 12 --seed 3");
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }
    const std::string first = Bytes("first"), second = Bytes("second");
    const nlohmann::json dump = nlohmann::json::parse(first, nullptr, false);
    ASSERT_TRUE(dump.contains("autoplay")) << first.substr(0, 200);
    const nlohmann::json& unlocks = dump["autoplay"]["unlocks"];
    ASSERT_EQ(unlocks.size(), 12u) << unlocks.dump();
    for (size_t i = 0; i < unlocks.size(); ++i) EXPECT_EQ(unlocks[i]["stage"], i < 9 ? 1 : 2) << i;
    EXPECT_TRUE(dump["autoplay"]["done"].get<bool>());
    EXPECT_EQ(dump["stage"]["level"], 2);
    EXPECT_TRUE(dump["autoplay"]["end"].is_null()) << "stopped by the count, not at the end";
    EXPECT_TRUE(first == second) << "two runs of one seed differ";
}

// With nothing to carry or buy the bot hunts for the trade with the least in stock, however
// large a save's counts: a stand holding an int's worth of cans made the sum wrap below zero.
TEST_F(AutoplayRun, ItHuntsForTheTradeWithTheLeastInStockWhateverTheCounts) {
    struct Case {
        int standA, standB;
        const char* ground;
    };
    const Case cases[] = {
        {1, 3, "HuntingZone_A/centre"},
        {5, 3, "HuntingZone_B/centre"},
        {2147483647, 3, "HuntingZone_B/centre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standA);
        FreshSaves();
        WriteSave({{"CurrentStageLevel", 1},
                   {"Gold", 0},
                   {"InitialTutorialClear", true},
                   {"BuildingActiveStatuses",
                    {{"KitchenA_A", "Active"}, {"StandA_A", "Active"}, {"KitchenB_B", "Active"}, {"StandB_B", "Active"}}},
                   {"HuntingZoneActiveStatuses", {{"HuntingZone_A", "Active"}, {"HuntingZone_B", "Active"}}},
                   {"ActiveStatusSettingIndex", 6},
                   {"BuildingInputItems", {{"KitchenA_A", {{"Material_A", 1}}}}},
                   {"BuildingOutputItems",
                    {{"StandA_A", {{"ProductA_A", c.standA}}}, {"StandB_B", {{"ProductB_B", c.standB}}}}}});
        const nlohmann::json dump = Autoplay(1, "stock");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        ASSERT_TRUE(dump.contains("autoplay")) << result.output;
        EXPECT_EQ(dump["autoplay"]["task"], "hunt");
        EXPECT_EQ(dump["autoplay"]["target"], c.ground);
    }
}

// A pad paid in part in an earlier run asks only for the rest, and the bot pays it as soon as
// the gold covers that rest, not the whole price.
TEST_F(AutoplayRun, ItPaysAHalfPaidPadOnceTheGoldCoversWhatItStillAsks) {
    struct Case {
        int gold;
        bool pays;
    };
    for (const Case& c : {Case{20, true}, Case{19, false}}) {
        SCOPED_TRACE(c.gold);
        FreshSaves();
        // The apple kitchen costs 60; 40 of it were paid before.
        WriteSave({{"CurrentStageLevel", 1},
                   {"Gold", c.gold},
                   {"InitialTutorialClear", true},
                   {"RequiredMoneyForBuildingActive", {{"KitchenA_A", 20}}}});
        const nlohmann::json dump = Autoplay(1, "halfpaid");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        ASSERT_TRUE(dump.contains("autoplay")) << result.output;
        EXPECT_EQ(dump["autoplay"]["task"] == "pay" && dump["autoplay"]["target"] == "KitchenA_A/unlock", c.pays)
            << dump["autoplay"]["task"] << " " << dump["autoplay"]["target"];
    }
}

TEST(AutoplayOptions, TheBotTakesTheStickAloneAndItsStopNeedsIt) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
    };
    const Case cases[] = {
        {{"cannery", "--autoplay"}, true},
        {{"cannery", "--autoplay", "--autoplay-unlocks", "5"}, true},
        {{"cannery", "--autoplay-unlocks", "5"}, false},
        {{"cannery", "--autoplay", "--input", "x.json"}, false},
        {{"cannery", "--autoplay", "--autoplay-unlocks", "-1"}, false},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const char* a : c.args) line += std::string(a) + " ";
        SCOPED_TRACE(line);
        App::AppOptions options;
        std::vector<char*> argv;
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const auto stop = App::ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(!stop.has_value(), c.ok);
        if (c.ok) {
            EXPECT_TRUE(options.autoplay);
        }
    }
}

}  // namespace
}  // namespace AppTest

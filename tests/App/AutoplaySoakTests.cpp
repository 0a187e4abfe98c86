// The soak's checks on small dumps: a balanced one passes, and each way of making or losing a
// fruit, a can, a coin, gold or a pooled object out of thin air is caught and named, as is a
// creature that stands where it has somewhere to go. The pools' books and the rewards' counts
// that the checks read, on the real code. Then the soak itself, a few game minutes of the bot
// on a fresh save.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "App/AutoplaySoak.h"
#include "App/StageRun.h"
#include "Managers/VolatileDataManager.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPool.h"
#include "UI/QuestReports.h"
#include "Managers/SaveRecord.h"
#include "Stages/StageTravel.h"
#include "Support/FirstStage.h"
#include "UI/Quests/QuestFixture.h"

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

// The village after a wrong first purchase: the apple kitchen open, the orange kitchen's pad
// (on offer by mistake) has swallowed the gold, and the meadow and the stand wait locked.
json Stranded() {
    return {
        {"time", 60.0},
        {"gold", 0},
        {"items", {{"inFlight", 0}}},
        {"player", {{"inventory", json::object()}}},
        {"huntingZones", {{"HuntingZone_A", {{"status", "Lock"}, {"required", 50}, {"paid", 0}, {"dropped", 0}}}}},
        {"buildings",
         {{"KitchenA_A", {{"status", "Active"}, {"input", json::object()}, {"output", json::object()}}},
          {"KitchenB_B", {{"status", "Standby"}, {"required", 200}, {"paid", 130}, {"sent", 0}}},
          {"StandA_A", {{"status", "Standby"}, {"required", 60}, {"paid", 0}, {"output", json::object()}}},
          {"ManagementDesk", {{"status", "Active"}, {"output", json::object()}}}}},
        {"desk", {{"queue", 0}, {"money", 0}}},
        {"guests", json::array()},
        {"quests", {{"quests", json::array({{{"complete", false}, {"claimed", false}}})}}},
    };
}

TEST(AutoplaySoakCheck, AStateWithNoWayToMoreGoldIsASoftLockAndEveryWayOutIsSeen) {
    const auto stranded = AutoplaySoak::CheckNoSoftLock(Stranded());
    ASSERT_TRUE(stranded.has_value());
    EXPECT_NE(stranded->find("soft-lock"), std::string::npos) << *stranded;
    EXPECT_NE(stranded->find("StandA_A 60"), std::string::npos) << "the cheapest pad on offer: " << *stranded;
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        bool locked;
    };
    const Case cases[] = {
        {"gold enough for a pad on offer", [](json& d) { d["gold"] = 60; }, false},
        {"gold enough for what a half-paid pad still asks", [](json& d) { d["gold"] = 59; }, true},
        {"the rest of a pad on its way to it",
         [](json& d) {
             d["gold"] = 10;
             d["buildings"]["KitchenB_B"]["sent"] = 60;
         },
         false},
        {"a locked pad's price does not count", [](json& d) { d["gold"] = 50; }, true},
        {"cans carried whose stand is locked", [](json& d) { d["player"]["inventory"]["ProductA_A"] = 3; }, true},
        {"cans carried for an open stand",
         [](json& d) {
             d["buildings"]["StandA_A"]["status"] = "Active";
             d["buildings"]["KitchenB_B"]["status"] = "Standby";
             d["player"]["inventory"]["ProductA_A"] = 3;
         },
         false},
        {"fruit in a kitchen whose stand is locked",
         [](json& d) { d["buildings"]["KitchenA_A"]["input"]["Material_A"] = 4; }, true},
        {"cans on an open stand",
         [](json& d) {
             d["buildings"]["StandA_A"]["status"] = "Active";
             d["buildings"]["StandA_A"]["output"]["ProductA_A"] = 1;
         },
         false},
        {"fruit lying in a ground whose kitchen and stand are open",
         [](json& d) {
             d["buildings"]["StandA_A"]["status"] = "Active";
             d["huntingZones"]["HuntingZone_A"]["dropped"] = 2;
         },
         false},
        {"a can in a delivery man's bag for an open stand",
         [](json& d) {
             d["buildings"]["StandA_A"]["status"] = "Active";
             d["deliveryMen"] = json::array({{{"bag", {{"ProductA_A", 1}}}}});
         },
         false},
        {"an open chain of ground, kitchen and stand",
         [](json& d) {
             d["buildings"]["StandA_A"]["status"] = "Active";
             d["huntingZones"]["HuntingZone_A"]["status"] = "Active";
         },
         false},
        {"coins at the desk", [](json& d) { d["desk"]["money"] = 10; }, false},
        {"a guest in the desk's line", [](json& d) { d["desk"]["queue"] = 1; }, false},
        {"a guest carrying a can to pay for", [](json& d) {
             d["guests"] = json::array({{{"carried", {{"ProductA_A", 1}}}}});
         }, false},
        {"a quest's reward to claim", [](json& d) { d["quests"]["quests"][0]["complete"] = true; }, false},
        {"a claimed reward is gone", [](json& d) {
             d["quests"]["quests"][0]["complete"] = true;
             d["quests"]["quests"][0]["claimed"] = true;
         }, true},
        {"something in the air", [](json& d) { d["items"]["inFlight"] = 1; }, false},
        {"nothing left to buy", [](json& d) {
             d["buildings"]["KitchenB_B"]["status"] = "Active";
             d["buildings"]["StandA_A"]["status"] = "Active";
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json dump = Stranded();
        c.change(dump);
        EXPECT_EQ(AutoplaySoak::CheckNoSoftLock(dump).has_value(), c.locked);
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
    EXPECT_NE(bad->find("monster of HuntingZone_A has stood at (-12.000000, 4.000000)"), std::string::npos) << *bad;
}

TEST(AutoplaySoakCheck, AfterATripTheBalancesCountFromTheNewStagesStart) {
    // The village sold and spent its way to 1,500 gold; the bay starts with 300 gold and no
    // goods, while the run's counters go on.
    json arrival = {{"time", 1800.0},
                    {"gold", 300},
                    {"items", {{"inFlight", 0}}},
                    {"counters",
                     {{"fruitDropped", 400}, {"fruitPickedUp", 390}, {"fruitExpired", 10}, {"cansMade", 380},
                      {"cansSold", 380}, {"coinsPaidByGuests", 9000}, {"goldCollected", 9000}, {"goldSpent", 7900},
                      {"goldRewarded", 200}}}};
    const AutoplaySoak::Start bay = AutoplaySoak::StartOf(arrival);
    json later = Balanced();
    later["counters"] = arrival["counters"];
    const json minute = Balanced();
    for (const auto& [key, add] : minute["counters"].items())
        later["counters"][key] = later["counters"][key].get<int>() + add.get<int>();
    later["gold"] = 300 + 20 - 170;
    EXPECT_EQ(AutoplaySoak::CheckBalances(later, bay), std::nullopt);
    const auto fromTheVillage = AutoplaySoak::CheckBalances(later, {200, 0, 0});
    ASSERT_TRUE(fromTheVillage.has_value()) << "the run's totals are not the bay's";
    later["gold"] = 151;
    const auto bad = AutoplaySoak::CheckBalances(later, bay);
    ASSERT_TRUE(bad.has_value());
    EXPECT_NE(bad->find("gold"), std::string::npos) << *bad;
}

TEST(AutoplaySoakCheck, EveryPooledObjectIsIdleOrHeldOnce) {
    auto dump = [](json pool) {
        json d = Balanced();
        d["pools"] = {{"ItemPool", std::move(pool)}};
        return d;
    };
    const json balanced = {{"made", 20}, {"destroyed", 2}, {"pooled", 12}, {"lent", 6}, {"pooledTwice", 0},
                           {"pooledAndLent", 0}};
    ASSERT_EQ(AutoplaySoak::CheckPools(dump(balanced)), std::nullopt);
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        const char* named;  // nullptr: still balanced
    };
    const Case cases[] = {
        {"one lent and held by nobody", [](json& p) { p["lent"] = 5; }, "pooled + lent 17 != created 18"},
        {"one made behind the pool's back", [](json& p) { p["lent"] = 7; }, "!= created"},
        {"one given back twice", [](json& p) { p["pooledTwice"] = 1; }, "twice"},
        {"one idle and still held", [](json& p) { p["pooledAndLent"] = 1; }, "held at once"},
        {"one destroyed as a full pool's extra", [](json& p) {
             p["destroyed"] = 3;
             p["pooled"] = 11;
         }, nullptr},
        {"a pool whose holders are not known", [](json& p) { p.erase("lent"); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json pool = balanced;
        c.change(pool);
        const auto bad = AutoplaySoak::CheckPools(dump(pool));
        if (!c.named) {
            EXPECT_EQ(bad, std::nullopt) << *bad;
        } else {
            ASSERT_TRUE(bad.has_value());
            EXPECT_NE(bad->find(c.named), std::string::npos) << *bad;
            EXPECT_NE(bad->find("ItemPool"), std::string::npos) << *bad;
        }
    }
    // The whole check reads the pools too, and a count below zero there is named.
    json negative = balanced;
    negative["pooled"] = -1;
    negative["lent"] = 19;
    const auto bad = AutoplaySoak({200, 0, 0}).Check(dump(negative));
    ASSERT_TRUE(bad.has_value());
    EXPECT_NE(bad->find("/pools/ItemPool/pooled is negative"), std::string::npos) << *bad;
}

// The pool's books that the dump reports: what its factory made, what it destroyed, what is
// idle in it (an object given back twice shows twice).
namespace pooltally {
struct Token : Modules::DesignPatterns::ObjectPools::IPoolable {
    void Create() override {}
    void GetFromPool() override {}
    void ReturnToPool() override {}
};
}  // namespace pooltally

TEST(AutoplaySoakPools, APoolsBooksCountWhatItMadeDestroyedAndHolds) {
    using Modules::DesignPatterns::ObjectPools::ObjectPool;
    ObjectPool<pooltally::Token> pool(2, 2, false, [] { return new pooltally::Token; });
    auto tally = [&] {
        const auto t = pool.Count();
        return std::vector<int>{t.created, t.destroyed, t.idle};
    };
    EXPECT_EQ(tally(), (std::vector<int>{2, 0, 2}));
    pooltally::Token* a = pool.GetObject();
    pooltally::Token* b = pool.GetObject();
    pooltally::Token* c = pool.GetObject();  // the queue is empty: a third is made
    EXPECT_EQ(tally(), (std::vector<int>{3, 0, 0}));
    pool.ReturnObject(a);
    pool.ReturnObject(b);
    pool.ReturnObject(c);  // a full fixed pool destroys the extra
    EXPECT_EQ(tally(), (std::vector<int>{3, 1, 2}));
    pooltally::Token* again = pool.GetObject();
    pool.ReturnObject(again);
    EXPECT_EQ(tally(), (std::vector<int>{3, 1, 2}));
    const auto idle = pool.IdleObjects();
    ASSERT_EQ(idle.size(), 2u);
    EXPECT_NE(idle[0], idle[1]);
    // A second return of an idle object, in a flexible pool that keeps it: there twice.
    ObjectPool<pooltally::Token> flexible(1, 1, true, [] { return new pooltally::Token; });
    pooltally::Token* one = flexible.GetObject();
    flexible.ReturnObject(one);
    flexible.ReturnObject(one);
    EXPECT_EQ(flexible.Count().idle, 2);
    EXPECT_EQ(flexible.IdleObjects()[0], flexible.IdleObjects()[1]);
    flexible.GetObject();  // lent once more, so the pool does not delete it twice on going
}

TEST(AutoplaySoakCheck, ACreatureThatStandsWhereItHasSomewhereToGoIsCaught) {
    // Looks every 5 s; `kind` stands at x = 0 from the start until `until`, then walks off.
    struct Case {
        const char* name;
        std::function<json(double x)> creature;  // one creature's dump entry at x
        const char* group;
        double standsUntil;
        bool caught;
    };
    const Case cases[] = {
        {"a monster that stands", [](double x) { return json{{"zone", "HuntingZone_A"}, {"position", {x, 5.0}}}; },
         "monsters", 1e9, true},
        {"a monster that stands a minute, then walks", [](double x) {
             return json{{"zone", "HuntingZone_A"}, {"position", {x, 5.0}}};
         }, "monsters", 60.0, false},
        {"a guest on its way to a stand", [](double x) { return json{{"state", "ToStand"}, {"position", {x, 1.0}}}; },
         "guests", 1e9, true},
        {"a guest on its way out", [](double x) { return json{{"state", "Leaving"}, {"position", {x, 1.0}}}; },
         "guests", 1e9, true},
        {"a guest waiting at its stand", [](double x) { return json{{"state", "AtStand"}, {"position", {x, 1.0}}}; },
         "guests", 1e9, false},
        {"a guest in the line", [](double x) { return json{{"state", "InLine"}, {"position", {x, 1.0}}}; }, "guests",
         1e9, false},
        {"a delivery man short of his order's point", [](double x) {
             return json{{"toGo", 3.0}, {"position", {x, -2.0}}};
         }, "deliveryMen", 1e9, true},
        {"a delivery man at his order's point", [](double x) {
             return json{{"toGo", 0.3}, {"position", {x, -2.0}}};
         }, "deliveryMen", 1e9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AutoplaySoak soak({200, 0, 0});
        std::optional<std::string> bad;
        for (double t = 5.0; t <= 150.0 && !bad; t += 5.0) {
            json d = Balanced();
            d["time"] = t;
            // A second one of its kind walks past all the while.
            const double x = t <= c.standsUntil ? 0.0 : t - c.standsUntil;
            d[c.group] = json::array({c.creature(x), c.creature(-20.0 + t)});
            bad = soak.Watch(d);
        }
        EXPECT_EQ(bad.has_value(), c.caught) << bad.value_or("not caught");
        if (bad) {
            EXPECT_NE(bad->find("(0.000000, "), std::string::npos) << *bad << ": the one that stood";
        }
    }
    // One that walks off between two looks and comes back to the same spot is a new stand.
    AutoplaySoak soak({200, 0, 0});
    for (double t = 5.0; t <= 150.0; t += 5.0) {
        json d = Balanced();
        d["time"] = t;
        const bool away = static_cast<int>(t) % 50 == 0;
        d["monsters"] = json::array({{{"zone", "HuntingZone_A"}, {"position", {away ? 3.0 : 0.0, 5.0}}}});
        EXPECT_EQ(soak.Watch(d), std::nullopt) << t;
    }
}

// A delivery man whose bag has held cans without a break for longer than the soak allows,
// while the stand that sells them had room at every look, is an idle worker; one that unloads
// between two looks, whose stand is full, or who carries nothing, is not.
TEST(AutoplaySoakCheck, ADeliveryManWhoHoldsCansWhileTheirStandHasRoomIsCaught) {
    struct Case {
        const char* name;
        int carried;                           // cans in his bag at every look
        std::function<double(double t)> held;  // how long his bag has held something at t
        std::function<int(double t)> stock;    // on the stand (of 24) at t
        bool caught;
    };
    const auto since2 = [](double t) { return t - 2.0; };
    const Case cases[] = {
        {"one can held at an empty stand", 1, since2, [](double) { return 0; }, true},
        {"a full bag while the stand is nearly full", 4, since2, [](double) { return 23; }, true},
        {"cans at every look, unloaded between looks", 2, [](double t) { return std::fmod(t, 6.0); },
         [](double) { return 3; }, false},
        {"cans held while the stand is full", 4, since2, [](double) { return 24; }, false},
        {"the stand full at a look every 15 s", 2, since2,
         [](double t) { return static_cast<int>(t) % 15 == 0 ? 24 : 10; }, false},
        {"nothing carried", 0, [](double) { return 0.0; }, [](double) { return 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoplaySoak soak({200, 0, 0});
        std::optional<std::string> bad;
        double caughtAt = 0.0;
        for (double t = 5.0; t <= 120.0 && !bad; t += 5.0) {
            json d = Balanced();
            d["time"] = t;
            json bag = json::object();
            if (c.carried > 0) bag["ProductA_A"] = c.carried;
            const json stand = {{"key", "StandA_A"}, {"stock", c.stock(t)}, {"capacity", 24}};
            // A second man, empty, stands by all the while.
            d["deliveryMen"] =
                json::array({{{"position", {t, 0.0}}, {"bag", bag}, {"stand", stand}, {"heldFor", c.held(t)}},
                             {{"position", {-t, 0.0}}, {"bag", json::object()}, {"stand", nullptr}, {"heldFor", 0}}});
            bad = soak.Watch(d);
            caughtAt = t;
        }
        EXPECT_EQ(bad.has_value(), c.caught) << bad.value_or("not caught");
        if (bad) {
            EXPECT_EQ(caughtAt, 25.0) << "held from 2 s, the stand with room from the first look";
            EXPECT_NE(bad->find("delivery man 0"), std::string::npos) << *bad;
            EXPECT_NE(bad->find("StandA_A"), std::string::npos) << *bad;
        }
    }
}

// The soak in the loop across a trip: the village, played to 1,234 gold with goods in its
// stores and the bag, is left for the bay (300 gold, nothing in store) and every look and
// check on both stages holds, the bay's counted from its own first state.
TEST(AutoplaySoakTrip, TheBalancesHoldAcrossAStageChange) {
    StorageTest::TempFolder saves;
    SaveRecord record;
    record.Gold = 1234;
    record.CurrentPlayerLevel = 1;
    record.CurrentStageLevel = 1;
    record.BuildingActiveStatuses = {{"KitchenA_A", EActiveStatus::Active}, {"StandA_A", EActiveStatus::Active}};
    record.HuntingZoneActiveStatuses = {{"HuntingZone_A", EActiveStatus::Active}};
    record.BuildingOutputItems = {{"KitchenA_A", {{"ProductA_A", 3}}}, {"StandA_A", {{"ProductA_A", 2}}}};
    record.CreatureItems = {{"Player", {{"ProductA_A", 2}}}};
    std::ofstream(saves.path / "save.json") << json{{"SaveRecord", record}}.dump();
    VolatileDataManager::Instance().Counters = {};
    TestSupport::FirstStage stage(3, saves.path);
    ASSERT_TRUE(stage.Ready()) << ::testing::PrintToString(stage.errors);
    App::SoakWatch soak(*stage.scenes);
    std::optional<std::string> bad;
    bool asked = false;
    while (Engine::Time::Now() < 200.0 && !bad) {
        if (!asked && Engine::Time::Now() >= 70.0) {
            // Guests have come and paid, the kitchen has cooked; now the trip.
            ASSERT_TRUE(StageTravel::GoToNextStage());
            StageTravel* travel = StageTravel::Find();
            ASSERT_TRUE(travel && travel->confirmButton.Get());
            ASSERT_TRUE(travel->confirmButton->Tap());
            asked = true;
        }
        bad = soak.BeforeFrame();
        if (bad) break;
        stage.Frame();
        soak.AfterFrame();
    }
    EXPECT_EQ(bad, std::nullopt) << *bad;
    EXPECT_EQ(stage.scenes->ActiveScene().Name(), "stage2");
    EXPECT_EQ(CurrencyManager::Instance().Gold(), 300) << "the bay's gold, nothing bought with it";
}

// Gold given rather than earned is counted where it is paid, so the gold balance closes: a
// quest's reward, a list's reward and the rewarded video's coins; gems are not gold.
class SoakRewards : public QuestTest::Fixture {};
TEST_F(SoakRewards, EveryGoldRewardIsCountedWhereItIsPaid) {
    const GameData::Grid table{
        {"1", "1", "0", "SellCans", "1", "Sell a can", "can_apple", "50", "Gold", "3", "RedGem", "First", "star", "100",
         "Gold"},
        {"1", "1", "1", "SellCans", "1", "Sell another", "can_apple", "5", "RedGem", "20", "Gold", "", "", "", ""},
        {"1", "2", "2", "SellCans", "9", "Sell nine", "can_apple", "1", "Gold", "", "", "Second", "star", "7",
         "RedGem"},
    };
    UseTable(table);
    QuestFlow* flow = Flow();
    ASSERT_NE(flow, nullptr);
    RunCounters& counters = VolatileDataManager::Instance().Counters;
    counters = {};
    const int gold = Gold();
    QuestReports::Report(EQuestGoalType::SellCans, 1);
    ASSERT_TRUE(flow->ClaimQuest(0));
    EXPECT_EQ(counters.goldRewarded, 50) << "the first reward in gold, the second in gems";
    ASSERT_TRUE(flow->ClaimQuest(1));
    EXPECT_EQ(counters.goldRewarded, 70) << "gems first, gold second";
    ASSERT_TRUE(flow->OpenListReward());
    ASSERT_TRUE(Tap(QuestTest::kReward));
    EXPECT_EQ(counters.goldRewarded, 170) << "the list's reward";
    EXPECT_EQ(Gold(), gold + counters.goldRewarded - counters.goldSpent + counters.goldCollected);
}

using SoakRun = AppTest::StageRun;
TEST_F(SoakRun, TheRewardedVideosCoinsAreCountedAndTheGoldBalances) {
    const json dump = Run(json::array({{{"t", 1.0}, {"tap", "UI_HUD/BranchCanvasGame/UI_Panel_Main/AdButton"}},
                                       {{"t", 4.5}, {"tap", "UI_HUD/UI_AdVideo/Panel/Card/Close"}}}),
                          6);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ASSERT_TRUE(dump.is_object()) << result.output;
    EXPECT_EQ(dump["gold"], 400);
    EXPECT_EQ(dump["counters"]["goldRewarded"], 200);
    EXPECT_EQ(AutoplaySoak::CheckBalances(dump, {200, 0, 0}), std::nullopt);
    EXPECT_EQ(AutoplaySoak::CheckPools(dump), std::nullopt) << dump["pools"].dump();
    EXPECT_TRUE(dump["pools"].contains("ItemPool")) << dump["pools"].dump();
}

// The first minute with the fault the pads on offer one at a time prevent: with five pads on
// offer, a newcomer who walks to the orange kitchen's pad pays it all and strands the game;
// the check names that state. On the shipped content the same walk costs nothing.
TEST_F(SoakRun, TheSoftLockOfASecondPadOnOfferIsCaughtAndTheShippedGameHasNone) {
    const std::string intro = "UI_HUD/BranchCanvasTutorial/UI_Tutorial/Intro/Tap";
    const json script = json::array({{{"t", 0.2}, {"tap", intro}},
                                     {{"t", 0.4}, {"tap", intro}},
                                     {{"t", 0.6}, {"tap", intro}},
                                     {{"t", 1.0}, {"walkTo", "KitchenB_B/unlock"}}});
    const std::filesystem::path planted = _dir / "planted";
    std::filesystem::copy(std::string(CANNERY_SOURCE_DIR) + "/content", planted,
                          std::filesystem::copy_options::recursive);
    {
        std::ifstream in(planted / "scenes" / "stage1.json");
        std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string one = "\"OnOfferAtOnce\": 1";
        ASSERT_NE(scene.find(one), std::string::npos);
        scene.replace(scene.find(one), one.size(), "\"OnOfferAtOnce\": 5");
        std::ofstream(planted / "scenes" / "stage1.json") << scene;
    }
    std::ofstream(_dir / "input.json") << script.dump();
    for (const bool faulty : {true, false}) {
        SCOPED_TRACE(faulty ? "five on offer" : "as shipped");
        std::filesystem::remove_all(Saves());
        std::filesystem::create_directories(Saves());
        const std::string content = faulty ? planted.string() : std::string(CANNERY_SOURCE_DIR) + "/content";
        result = TestSupport::RunCannery("--headless --seconds 60 --content \"" + content + "\" --save-dir \"" +
                                         Saves().string() + "\" --input \"" + (_dir / "input.json").string() +
                                         "\" --dump \"" + (_dir / "dump.json").string() + "\"");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        std::ifstream in(_dir / "dump.json");
        const json dump = json::parse(in, nullptr, false);
        const auto bad = AutoplaySoak::CheckNoSoftLock(dump);
        if (faulty) {
            EXPECT_EQ(dump["buildings"]["KitchenB_B"]["status"], "Active") << "the wrong kitchen was bought";
            ASSERT_TRUE(bad.has_value()) << "gold " << dump["gold"];
            EXPECT_NE(bad->find("soft-lock"), std::string::npos) << *bad;
        } else {
            EXPECT_EQ(dump["gold"], 200);
            EXPECT_EQ(bad, std::nullopt) << *bad;
        }
    }
}

// A few game minutes of the real soak: the bot buys, hunts, cooks and stocks, and every
// minute balances; once on a fresh save, once with the cashier collecting and a delivery man
// carrying from a save that has them hired.
TEST_F(SoakRun, AFewGameMinutesOfTheBotBalanceEveryMinute) {
    struct Case {
        const char* name;
        bool workers;
    };
    for (const Case c : {Case{"a fresh save", false}, Case{"workers hired", true}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Saves());
        std::filesystem::create_directories(Saves());
        if (c.workers) {
            WriteSave({{"Gold", 200},
                       {"CurrentPlayerLevel", 1},
                       {"BuildingActiveStatuses", {{"KitchenA_A", 0}, {"StandA_A", 0}}},
                       {"HuntingZoneActiveStatuses", {{"HuntingZone_A", 0}}}});
            std::ofstream(Saves() / "settings.json") << R"({"unlock_sale": 1, "unlock_deliver": 1})";
        }
        result = TestSupport::RunCannery("--headless --autoplay --soak --seconds 240 --content \"" +
                                         std::string(CANNERY_SOURCE_DIR) + "/content\" --save-dir \"" +
                                         Saves().string() + "\" --dump \"" + (_dir / "dump.json").string() + "\"");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find("game hours, resident"), std::string::npos) << result.output;
        std::ifstream in(_dir / "dump.json");
        const json dump = json::parse(in, nullptr, false);
        EXPECT_GE(dump["counters"]["cansMade"].get<int>(), 1) << "the soak played the trade";
        if (c.workers) {
            EXPECT_EQ(dump["workers"]["cashier"], true);
            ASSERT_EQ(dump["deliveryMen"].size(), 1u);
            EXPECT_EQ(dump["pools"]["DeliveryManPool"]["lent"], 1) << dump["pools"].dump();
        }
    }
}

}  // namespace

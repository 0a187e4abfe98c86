// Hunting on the shipped first stage through the command line: the player walks into the apple
// ground (bought on its pad in this run, or in an earlier one), the weapon opens, a monster
// falls within seconds and its fruit lands in the player's bag; walking out closes the weapon.
#include "App/StageRun.h"

namespace AppTest {
namespace {

using HuntingRun = StageRun;

int Count(const nlohmann::json& book, const char* key) { return book.contains(key) ? book[key].get<int>() : 0; }

TEST_F(HuntingRun, InTheFirstGroundTheWeaponBringsFruitWithinSecondsAndClosesOutside) {
    struct Case {
        const char* name;
        bool boughtBefore;
    };
    const Case cases[] = {{"bought on its pad in this run", false}, {"bought in an earlier run", true}};
    // To the pad (where a ground bought before has none), then in at 6 s.
    const double walkIn = 6.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Saves());
        fs::create_directories(Saves());
        // The ground is on offer once the kitchen before it in the list is open.
        nlohmann::json save = {{"BuildingActiveStatuses", {{"KitchenA_A", "Active"}}}};
        if (c.boughtBefore) save["HuntingZoneActiveStatuses"] = {{"HuntingZone_A", "Active"}};
        WriteSave(save);
        nlohmann::json script = nlohmann::json::array();
        script.push_back({{"t", 0.2}, {"walkTo", "HuntingZone_A/unlock"}});
        // Across the ground: its centre, the far corner, the near one.
        script.push_back({{"t", walkIn}, {"walkTo", "HuntingZone_A/centre"}});
        script.push_back({{"t", walkIn + 2.0}, {"walkTo", {-15.8, 8.8}}});
        script.push_back({{"t", walkIn + 4.0}, {"walkTo", {-10.2, 2.2}}});
        const double inside = walkIn + 6.0;
        script.push_back({{"t", inside}, {"walkTo", "HuntingZone_A/unlock"}});

        // Inside, a few seconds after walking in.
        nlohmann::json dump = Run(script, inside, std::string(c.name) + "-inside");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(dump["huntingZones"]["HuntingZone_A"]["status"], "Active");
        EXPECT_EQ(dump["gold"], c.boughtBefore ? 200 : 150) << "the ground costs 50";
        const nlohmann::json& weapon = dump["player"]["weapon"];
        EXPECT_TRUE(weapon["shown"].get<bool>());
        EXPECT_TRUE(weapon["open"].get<bool>());
        EXPECT_TRUE(weapon["striking"].get<bool>());
        const nlohmann::json& counters = dump["counters"];
        EXPECT_GE(counters["monstersKilled"].get<int>(), 1);
        const int apples = Count(dump["player"]["inventory"], "Material_A");
        EXPECT_GE(apples, 1) << "a fruit flew into the bag";
        // Picked up: in the bag, or still flying to it.
        EXPECT_EQ(counters["fruitPickedUp"].get<int>(), apples + dump["items"]["inFlight"].get<int>());
        EXPECT_TRUE(dump["saveRecord"]["first_monster_kill"].get<bool>());
        int inZone = 0;
        for (const auto& m : dump["monsters"]) inZone += m["zone"] == "HuntingZone_A";
        EXPECT_GE(inZone, 1) << "the ground refills";
        EXPECT_LE(inZone, 5);

        // Out on the pad again: the weapon has closed and strikes no more.
        dump = Run(script, inside + 4.0, std::string(c.name) + "-outside");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_FALSE(dump["player"]["weapon"]["shown"].get<bool>());
        EXPECT_FALSE(dump["player"]["weapon"]["open"].get<bool>());
        EXPECT_FALSE(dump["player"]["weapon"]["striking"].get<bool>());
        EXPECT_LE(Distance(dump["player"]["position"], -7.6f, 2.5f), 0.5f) << "outside, on the pad";
        // Everything dropped was picked up, expired, or still lies there.
        const nlohmann::json& after = dump["counters"];
        EXPECT_EQ(after["fruitDropped"].get<int>(), after["fruitPickedUp"].get<int>() +
                                                        after["fruitExpired"].get<int>() +
                                                        dump["huntingZones"]["HuntingZone_A"]["dropped"].get<int>());
        EXPECT_LE(after["fruitDropped"].get<int>(), after["monstersKilled"].get<int>()) << "one fruit a kill";
    }
}

}  // namespace
}  // namespace AppTest

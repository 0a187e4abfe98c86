// The staff through the command line: the stored unlocks bring the delivery man and the
// cashier back at start; the delivery man carries a kitchen's cans to its stand, and the
// cashier takes the guests' payments with nobody behind the desk.
#include <filesystem>
#include <fstream>

#include "App/StageRun.h"

namespace AppTest {
namespace {

class StaffRun : public StageRun {
protected:
    void StoreSettings(const nlohmann::json& settings) const {
        std::ofstream(Saves() / "settings.json") << settings.dump();
    }
};

TEST_F(StaffRun, TheStoredUnlockBringsOneDeliveryManBackAtStart) {
    const struct {
        const char* name;
        nlohmann::json settings;
        size_t men;
    } cases[] = {
        {"never unlocked", nlohmann::json::object(), 0},
        {"unlocked", {{"unlock_deliver", 1}}, 1},
        {"some other number", {{"unlock_deliver", 2}}, 0},
        {"below zero", {{"unlock_deliver", -1}}, 0},
        {"not a number", {{"unlock_deliver", "yes"}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Saves());
        std::filesystem::create_directories(Saves());
        StoreSettings(c.settings);
        const nlohmann::json dump = Run(nlohmann::json::array(), 2, c.name);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        ASSERT_TRUE(dump["deliveryMen"].is_array()) << dump.dump();
        ASSERT_EQ(dump["deliveryMen"].size(), c.men);
        // What the worker panel shows is what came: a worker shown as hired is in the village.
        EXPECT_EQ(dump["workers"]["deliveryMen"], c.men) << dump["workers"].dump();
        if (c.men == 0) continue;
        const nlohmann::json& man = dump["deliveryMen"][0];
        // Nothing to carry yet: parked at the waiting point under the first kitchen's key.
        EXPECT_EQ(man["command"], "Standby");
        EXPECT_EQ(man["destination"], "KitchenA_A");
        EXPECT_EQ(man["bag"], nlohmann::json::object());
        EXPECT_LE(Distance(man["position"], 5, 0), 0.6f) << "placed beside the player's start: " << man.dump();
    }
}

TEST_F(StaffRun, TheDeliveryManCarriesAKitchensCansToTheStandThatSellsThem) {
    const struct {
        const char* kitchen;
        const char* stand;
        const char* can;
    } cases[] = {{"KitchenA_A", "StandA_A", "ProductA_A"}, {"KitchenC_C", "StandB_C", "ProductC_C"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kitchen);
        std::filesystem::remove_all(Saves());
        std::filesystem::create_directories(Saves());
        StoreSettings({{"unlock_deliver", 1}});
        WriteSave({{"BuildingActiveStatuses", {{c.kitchen, "Active"}, {c.stand, "Active"}}},
                   {"BuildingOutputItems", {{c.kitchen, {{c.can, 8}}}}}});
        const nlohmann::json dump = Run(nlohmann::json::array(), 40, c.kitchen);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        ASSERT_EQ(dump["deliveryMen"].size(), 1u) << dump["deliveryMen"].dump();
        const nlohmann::json& man = dump["deliveryMen"][0];
        const nlohmann::json& stand = dump["buildings"][c.stand];
        EXPECT_EQ(dump["buildings"][c.kitchen]["output"], nlohmann::json::object()) << "the kitchen was emptied";
        EXPECT_EQ(man["bag"], nlohmann::json::object());
        // Guests buy from the stand as it fills: what is on the shelf, in the air to a guest
        // and sold is what the delivery man brought.
        const int onShelf = stand["output"].value(c.can, 0);
        EXPECT_EQ(onShelf + dump["counters"]["cansSold"].get<int>() + dump["items"]["inFlight"].get<int>(), 8)
            << stand.dump() << dump["counters"].dump();
        EXPECT_EQ(dump["saveRecord"]["BuildingOutputItems"][c.stand].value(c.can, 0), onShelf);
        // Nothing left to carry: parked at the waiting point.
        EXPECT_EQ(man["command"], "Standby");
        EXPECT_LE(Distance(man["position"], 5, 0), 0.6f) << man.dump();
    }
}

TEST_F(StaffRun, TheCashierTakesTheGuestsPaymentsWithNobodyBehindTheDesk) {
    const struct {
        const char* name;
        nlohmann::json settings;
        bool paid;
    } cases[] = {{"no cashier", nlohmann::json::object(), false}, {"the cashier", {{"unlock_sale", 1}}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Saves());
        std::filesystem::create_directories(Saves());
        StoreSettings(c.settings);
        // A stocked stand brings guests; the player stays at its start, away from the desk.
        WriteSave({{"BuildingActiveStatuses", {{"StandA_A", "Active"}}},
                   {"BuildingOutputItems", {{"StandA_A", {{"ProductA_A", 10}}}}}});
        const nlohmann::json dump = Run(nlohmann::json::array(), 30, c.name);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        ASSERT_GT(dump["counters"]["cansSold"].get<int>(), 0) << "guests came and bought";
        EXPECT_LE(Distance(dump["player"]["position"], 4, 0), 0.01f);
        const int paid = dump["counters"]["coinsPaidByGuests"];
        const int piled = dump["buildings"]["ManagementDesk"]["output"].value("Money", 0);
        if (!c.paid) {
            EXPECT_EQ(paid, 0) << "nobody serves the desk";
            EXPECT_GT(dump["desk"]["queue"].get<int>(), 0) << dump["desk"].dump();
            continue;
        }
        // An apple can pays 10; every payment lies on the desk's pile, none was collected.
        EXPECT_GE(paid, 10);
        EXPECT_EQ(paid % 10, 0);
        EXPECT_EQ(piled, paid);
        EXPECT_EQ(dump["counters"]["goldCollected"], 0);
        EXPECT_EQ(dump["gold"], 200);
    }
}

}  // namespace
}  // namespace AppTest

// Delivery men through the command line: the stored unlock brings them back at start, and
// they work the village's kitchens and stands from the dump's point of view.
#include <filesystem>
#include <fstream>

#include "App/StageRun.h"

namespace AppTest {
namespace {

class DeliveryRun : public StageRun {
protected:
    void StoreSettings(const nlohmann::json& settings) const {
        std::ofstream(Saves() / "settings.json") << settings.dump();
    }
};

TEST_F(DeliveryRun, TheStoredUnlockBringsOneDeliveryManBackAtStart) {
    const struct {
        const char* name;
        nlohmann::json settings;
        size_t men;
    } cases[] = {
        {"never unlocked", nlohmann::json::object(), 0},
        {"unlocked", {{"unlock_deliver", 1}}, 1},
        {"some other number", {{"unlock_deliver", 2}}, 0},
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
        if (c.men == 0) continue;
        const nlohmann::json& man = dump["deliveryMen"][0];
        // Nothing to carry yet: parked at the waiting point under the first kitchen's key.
        EXPECT_EQ(man["command"], "Standby");
        EXPECT_EQ(man["destination"], "KitchenA_A");
        EXPECT_EQ(man["bag"], nlohmann::json::object());
        EXPECT_LE(Distance(man["position"], 5, 0), 0.6f) << "placed beside the player's start: " << man.dump();
    }
}

TEST_F(DeliveryRun, TheDeliveryManCarriesAKitchensCansToTheStandThatSellsThem) {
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

}  // namespace
}  // namespace AppTest

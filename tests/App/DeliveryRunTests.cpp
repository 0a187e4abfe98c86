// Delivery men through the command line: the stored unlock brings them back at start, and
// they work the village's kitchens and stands from the dump's point of view.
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
    }
}

}  // namespace
}  // namespace AppTest

// The state dump through the command line: what the player carries comes from its saved book.
#include "App/StageRun.h"

namespace AppTest {
namespace {

using StateDump = StageRun;

// Each case is a fresh save holding nothing but the carried-items book, run for half a second with
// an empty script, so the dump shows what was loaded and not what was picked up on the way.
TEST_F(StateDump, ShowsWhatTheSavedPlayerCarriesAndHowMuchItCan) {
    struct Case {
        const char* name;
        // The first is keyed by holder, as in the save; the second is the flat book expected in
        // the dump.
        nlohmann::json creatureItems, inventory;
    };
    const Case cases[] = {
        {"nothing saved", nlohmann::json::object(), nlohmann::json::object()},
        {"fruit and cans",
         {{"Player", {{"Material_A", 5}, {"ProductA_A", 2}}}},
         {{"Material_A", 5}, {"ProductA_A", 2}}},
        {"another holder's book is not the player's", {{"NPC", {{"Material_B", 3}}}}, nlohmann::json::object()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSave({{"CreatureItems", c.creatureItems}});
        nlohmann::json dump = Run(nlohmann::json::array(), 0.5, c.name);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(dump["player"]["inventory"], c.inventory);
        // The expected capacity is read from the game data, so retuning BaseInventorySize needs no
        // change here.
        std::ifstream data(std::string(CANNERY_SOURCE_DIR) + "/content/data/PlayerData.json");
        EXPECT_EQ(dump["player"]["capacity"], nlohmann::json::parse(data)["fields"]["BaseInventorySize"]);
    }
}

}  // namespace
}  // namespace AppTest

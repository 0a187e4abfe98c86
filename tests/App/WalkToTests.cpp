// Scripted walks through the command line: the player is walked by the joystick around the
// village's buildings and fences, a joystick event takes the stick back, and a walk to a
// place the stage does not have stops the run before it starts.
#include "App/StageRun.h"

namespace AppTest {
namespace {

using WalkTo = StageRun;

TEST_F(WalkTo, WalksAroundTheVillageToAPointAndStandsThere) {
    struct Case {
        const char* name;
        float x, y;
    };
    // From the start at (4, 0): behind the row of kitchens, past the stands, down by the desk.
    const Case cases[] = {
        {"north-west corner, behind the kitchens", -15, 15},
        {"west lane, past the stands", -8, -6},
        {"south-east, past the desk", 10, -9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json dump = Run(nlohmann::json::array({{{"t", 0.5}, {"walkTo", {c.x, c.y}}}}), 20, c.name);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        ASSERT_TRUE(dump.contains("player")) << result.output;
        EXPECT_LE(Distance(dump["player"]["position"], c.x, c.y), 0.15f) << dump["player"].dump();
        EXPECT_EQ(dump["player"]["state"], "Idle");
        EXPECT_FALSE(dump["player"]["moving"].get<bool>());
        EXPECT_EQ(result.output.find("walk"), std::string::npos) << "no warning about the walk";
    }
}

TEST_F(WalkTo, AJoystickEventTakesTheStickBack) {
    nlohmann::json dump = Run(nlohmann::json::parse(R"([{"t": 0, "walkTo": [-15, 15]},
                                                         {"t": 1, "joystick": [0, 0]}])"),
                              3);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // A second of walking at most, then standing.
    EXPECT_LE(Distance(dump["player"]["position"], 4, 0), 4.6f);
    EXPECT_GT(Distance(dump["player"]["position"], 4, 0), 3.f);
    EXPECT_EQ(dump["player"]["state"], "Idle");
}

TEST_F(WalkTo, APlaceTheStageDoesNotHaveIsABrokenScript) {
    nlohmann::json dump =
        Run(nlohmann::json::parse(R"([{"t": 0, "joystick": [1, 0]}, {"t": 2, "walkTo": "KitchenZ_Z/unlock"}])"), 3);
    EXPECT_EQ(result.exitCode, 3) << result.output;
    EXPECT_NE(result.output.find("/1/walkTo: this stage has no place \"KitchenZ_Z/unlock\""), std::string::npos)
        << result.output;
    EXPECT_TRUE(dump.is_null()) << "nothing ran";
}

TEST_F(WalkTo, APointWalledOffIsWarnedAboutAndThePlayerStays) {
    // Deep inside the hedge beyond the north wall.
    nlohmann::json dump = Run(nlohmann::json::parse(R"([{"t": 0, "walkTo": [0, 30]}])"), 2);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("/0/walkTo: the walk does not start"), std::string::npos) << result.output;
    EXPECT_LE(Distance(dump["player"]["position"], 4, 0), 1e-3f);
}

}  // namespace
}  // namespace AppTest

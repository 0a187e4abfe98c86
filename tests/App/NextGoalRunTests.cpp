// The next-goal hand through the command line, on both stages: once the tutorial is done it
// shows the pad on offer, in the village and on arrival at the bay.
#include "App/StageRun.h"

namespace AppTest {
namespace {

using NextGoalRun = StageRun;

TEST_F(NextGoalRun, AfterTheTutorialEveryStageShowsItsNextPad) {
    struct Case {
        const char* name;
        int stage;
        int gold;
        const char* target;
        const char* scene;
    };
    const Case cases[] = {
        {"the village", 1, 200, "KitchenA_A/unlock", "stage1"},
        {"the bay", 2, 300, "HuntingZone_A/unlock", "stage2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Saves());
        fs::create_directories(Saves());
        WriteSave({{"Gold", c.gold},
                   {"CurrentStageLevel", c.stage},
                   {"InitialTutorialClear", true},
                   {"third_tutorial_tap", true}});
        const nlohmann::json dump = Run(nlohmann::json::array(), 3.0, c.name);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(dump["stage"]["scene"], c.scene);
        EXPECT_EQ(dump["goal"]["target"], c.target);
        EXPECT_EQ(dump["goal"]["shown"], true) << dump["goal"].dump();
    }
}

}  // namespace
}  // namespace AppTest

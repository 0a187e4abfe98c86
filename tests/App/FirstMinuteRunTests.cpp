// A newcomer's first minute on the shipped village, through the command line: only the pad the
// unlock list offers takes gold, so walking to the wrong building costs nothing and the
// tutorial waits for the kitchen it names; the right pad opens and offers the next.
#include "App/StageRun.h"

namespace AppTest {
namespace {

const std::string kIntro = "UI_HUD/BranchCanvasTutorial/UI_Tutorial/Intro/Tap";

nlohmann::json AfterTheIntroduction(std::initializer_list<nlohmann::json> then) {
    nlohmann::json script = nlohmann::json::array();
    for (double t : {0.2, 0.4, 0.6}) script.push_back({{"t", t}, {"tap", kIntro}});
    for (const auto& event : then) script.push_back(event);
    return script;
}

using FirstMinuteRun = StageRun;

TEST_F(FirstMinuteRun, StandingOnALockedPlotCostsNothingAndTheTutorialWaitsForItsOwnKitchen) {
    const nlohmann::json dump =
        Run(AfterTheIntroduction({{{"t", 1.0}, {"walkTo", "KitchenB_B/unlock"}}}), 60.0, "orange");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_LT(Distance(dump["player"]["position"], 0.f, 5.7f), 0.3f) << "the player stands on the orange lot";
    EXPECT_EQ(dump["gold"], 200);
    EXPECT_EQ(dump["buildings"]["KitchenB_B"]["status"], "Lock");
    EXPECT_EQ(dump["buildings"]["KitchenB_B"]["paid"], 0);
    EXPECT_EQ(dump["buildings"]["KitchenA_A"]["status"], "Standby");
    EXPECT_EQ(dump["tutorial"]["step"], 0) << "still: open the apple kitchen";
    ASSERT_TRUE(dump["tutorial"]["hand"].is_object());
    EXPECT_LT(Distance(dump["tutorial"]["hand"]["pointsAt"], -5.f, 5.7f), 0.01f) << "at the apple kitchen's pad";
}

TEST_F(FirstMinuteRun, TheOfferedPadOpensAndTheNextOfTheListComesOnOffer) {
    const nlohmann::json dump =
        Run(AfterTheIntroduction({{{"t", 1.0}, {"walkTo", "KitchenA_A/unlock"}}}), 12.0, "apple");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(dump["buildings"]["KitchenA_A"]["status"], "Active");
    EXPECT_EQ(dump["gold"], 140);
    EXPECT_EQ(dump["huntingZones"]["HuntingZone_A"]["status"], "Standby");
    EXPECT_EQ(dump["buildings"]["StandA_A"]["status"], "Lock");
    EXPECT_EQ(dump["saveRecord"]["ActiveStatusSettingIndex"], 1);
    EXPECT_EQ(dump["tutorial"]["step"], 1) << "on to the meadow";
}

// A player who bought the meadow and beat monsters with an older game, the kitchen still
// locked, comes back to the first step that has not happened: the kitchen.
TEST_F(FirstMinuteRun, ARestartTakesTheTutorialUpAtTheFirstStepThatHasNotHappened) {
    WriteSave({{"Gold", 150},
               {"third_tutorial_tap", true},
               {"first_monster_kill", true},
               {"HuntingZoneActiveStatuses", {{"HuntingZone_A", "Active"}}}});
    nlohmann::json dump = Run(nlohmann::json::array(), 0.5, "resumed");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(dump["tutorial"]["step"], 0);
    EXPECT_EQ(dump["buildings"]["KitchenA_A"]["status"], "Standby") << "and it is the pad on offer";

    // Opening it passes over the meadow and the kill, which happened already.
    dump = Run(nlohmann::json::array({{{"t", 0.2}, {"walkTo", "KitchenA_A/unlock"}}}), 8.0, "kitchen");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(dump["buildings"]["KitchenA_A"]["status"], "Active");
    EXPECT_EQ(dump["tutorial"]["step"], 3) << "on to the first can";
}

}  // namespace
}  // namespace AppTest

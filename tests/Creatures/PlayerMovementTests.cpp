/*
 * Drives a player with a scripted stick, one fixed step at a time, and checks its facing, its idle
 * and run states and the slowdown after a hit. A stick direction stays in force until the next one
 * is set, so the rows of a table form one continuous walk. The slowdown runs as a routine of the
 * scene manager, on game time, and its tests advance the clock to just before and just after the
 * expected end.
 */
#include <cmath>

#include "CreatureFixture.h"
#include "Modules/DesignPatterns/Singletons/CoroutineManager.h"

namespace CreatureTest {
namespace {

using PlayerMovementTest = CreatureFixture;
using Modules::DesignPatterns::Singletons::CoroutineManager;

TEST_F(PlayerMovementTest, FacingFollowsOnlyTheHorizontalPartOfTheStick) {
    Player* player = MakePlayer({0, 0, 0}, false);  // the animator's bob would move the height
    // The facing is applied to this child's scale, so the tests read it here and not on the
    // player's own transform.
    Transform* sprite = player->spriteTransform.Get();
    struct Case {
        const char* name;
        Vector2 stick;
        bool right;
    };
    // One sequence: each row starts from where the row before left the player.
    const Case cases[] = {
        {"released keeps right", {0, 0}, true},    {"up keeps right", {0, 1}, true},
        {"left flips", {-0.5f, 0.2f}, false},      {"down keeps left", {0, -1}, false},
        {"left again stays left", {-1, 0}, false}, {"right flips back", {0.3f, -0.9f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        joystick->SetScriptedDirection(c.stick);
        FixedSteps(1);
        EXPECT_EQ(player->MovementModule()->IsFacingRight(), c.right);
        // Turning only changes the sign of x. The size 1.5 must survive every flip, and y must
        // keep its value, or the sprite would be distorted or upside down.
        EXPECT_FLOAT_EQ(sprite->LocalScale().x, c.right ? 1.5f : -1.5f);
        EXPECT_FLOAT_EQ(sprite->LocalScale().y, 1.5f);
    }
}

// The states must change in the same way whether or not there is an animator to show them, so the
// same table runs against both kinds of player.
TEST_F(PlayerMovementTest, IdleAndRunFollowTheStickWithAndWithoutAnimator) {
    for (bool withAnimator : {true, false}) {
        SCOPED_TRACE(withAnimator ? "with animator" : "without animator");
        joystick->SetScriptedDirection({0, 0});
        Player* player = MakePlayer({0, 0, 0}, withAnimator);
        CreatureStateMachine* machine = player->StateMachine();
        Animator* animator = player->Animator();
        EXPECT_EQ(animator != nullptr, withAnimator);
        struct Case {
            const char* name;
            Vector2 stick;
            bool run;
        };
        // A direction of 0.1 still counts as pushed, but 1e-6 counts as released although it is
        // not zero. A comparison with exact zero would keep the player running in that row.
        const Case cases[] = {
            {"released", {0, 0}, false},       {"pushed", {0, 0.5f}, true},
            {"still pushed", {0.1f, 0}, true}, {"below the release threshold", {1e-6f, 0}, false},
            {"released again", {0, 0}, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            joystick->SetScriptedDirection(c.stick);
            FixedSteps(1);
            EXPECT_EQ(player->MovementModule()->IsMoving(), c.run);
            // The two states have different pointer types, so both are cast to their base to give
            // the conditional one common type.
            EXPECT_EQ(machine->CurrentState(), c.run ? static_cast<CreatureState*>(machine->CreatureRunState())
                                                     : static_cast<CreatureState*>(machine->CreatureIdleState()));
            if (animator) {
                EXPECT_EQ(animator->GetBool("Run"), c.run);
                EXPECT_EQ(animator->GetBool("Idle"), !c.run);
            }
        }
        scenes.DestroyImmediate(player->GameObject());
    }
}

class SlowDownTest : public CreatureFixture {
protected:
    // Steps until `seconds` of game time have passed since the start.
    void RunUntil(double seconds) {
        while (Time::Now() + 1e-6 < seconds) loop.RunFrame(Time::FixedDeltaTime());
    }
    // Measures the speed by taking a step, so each call also moves the player and the clock on.
    // The result is signed and covers x only, which fits the stick held to the right in SetUp.
    float StepLength() {
        const float before = Pos(player).x;
        FixedSteps(1);
        return Pos(player).x - before;
    }
    void SetUp() override {
        CreatureFixture::SetUp();
        player = MakePlayer({0, 0, 0});
        joystick->SetScriptedDirection({1, 0});
    }
    Player* player = nullptr;
};

// The hit lands at 0.1 s and the slowdown lasts 0.5 s, so it should end near 0.6 s. The checks at
// 0.55 and 0.65 leave room for the length of a step on either side.
TEST_F(SlowDownTest, AHitSlowsToAFifthForHalfASecond) {
    RunUntil(0.1);
    player->MovementModule()->HandleOnHit();
    EXPECT_TRUE(player->MovementModule()->IsSlowed());
    EXPECT_NEAR(StepLength(), 0.2f * Step(), 1e-5f);
    // The slowdown belongs to the movement module. The speed in the stats stays as it was, so
    // nothing has to be restored there when the window ends.
    EXPECT_FLOAT_EQ(player->PlayerStatsModule->MovementSpeed(), data.BaseMovementSpeed);
    RunUntil(0.55);
    EXPECT_TRUE(player->MovementModule()->IsSlowed());
    RunUntil(0.65);
    EXPECT_FALSE(player->MovementModule()->IsSlowed());
    EXPECT_NEAR(StepLength(), Step(), 1e-5f);
}

TEST_F(SlowDownTest, ASecondHitRestartsTheWindowAndStopsTheFirstRoutine) {
    RunUntil(0.1);
    player->MovementModule()->HandleOnHit();
    // Kept in a local variable, because after the second hit SlowRoutine names the new routine and
    // the first could no longer be asked about.
    const RoutineHandle first = player->MovementModule()->SlowRoutine();
    EXPECT_TRUE(scenes.Routines().IsRunning(first));
    RunUntil(0.4);
    player->MovementModule()->HandleOnHit();
    const RoutineHandle second = player->MovementModule()->SlowRoutine();
    EXPECT_FALSE(scenes.Routines().IsRunning(first));
    EXPECT_TRUE(scenes.Routines().IsRunning(second));
    // The first window would have ended at 0.6; the second runs to 0.9.
    RunUntil(0.8);
    // At 0.8 s the first window is already over. If its routine were still running, it would have
    // ended the slowdown at 0.6 s and cut the second one short.
    EXPECT_TRUE(player->MovementModule()->IsSlowed());
    RunUntil(0.95);
    EXPECT_FALSE(player->MovementModule()->IsSlowed());
    EXPECT_FALSE(scenes.Routines().IsRunning(second));
    // A hit after the routine ended stops nothing harmful and slows again.
    player->MovementModule()->HandleOnHit();
    EXPECT_TRUE(player->MovementModule()->IsSlowed());
}

TEST_F(SlowDownTest, APlayerGoneDuringTheWindowLeavesTheRoutineHarmless) {
    player->MovementModule()->HandleOnHit();
    // Fetched while the player still exists, because the module cannot be reached once the player
    // is destroyed. The routine belongs to the scenes, which can still be asked about the handle
    // afterwards.
    const RoutineHandle handle = player->MovementModule()->SlowRoutine();
    scenes.DestroyImmediate(player->GameObject());
    // Goes well past the 0.5 s window, so the routine meets its end with the player gone.
    RunUntil(1.0);
    EXPECT_FALSE(scenes.Routines().IsRunning(handle));
}

}  // namespace
}  // namespace CreatureTest

/*
 * Checks that a creature's state machine keeps the animator's "Idle" and "Run" bools in step with
 * its current state. A test calls ChangeState, the old state is exited and the new one entered,
 * and each writes its bool through the creature's animator. The machine enters idle while it is
 * being constructed, so a test that looks at the bools gives the creature its animator first. A
 * creature without one still changes state but writes nothing.
 */
#include "CreatureFixture.h"
#include "Creatures/CreatureStateMachine.h"

namespace CreatureTest {
namespace {

// A bare creature: only what the state machine reads.
class TestCreature : public Creature {
public:
    ECreatureType CreatureType() const override { return ECreatureType::Monster; }
    Engine::Animator* Animator() const override { return _animator; }
    // The qualified call is needed: a plain Transform() would call this override again without
    // end.
    Engine::Transform* Transform() const override { return Component::Transform(); }
    // Opens the protected setter to the tests; until it is called the creature reports no
    // animator.
    void Use(Engine::Animator* a) { SetAnimator(a); }

protected:
    void SetAnimator(Engine::Animator* a) override { _animator = a; }

private:
    Engine::Animator* _animator = nullptr;
};

class CreatureStateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        creature = scenes.CreateGameObject("Creature")->AddComponent<TestCreature>();
        animator = creature->GameObject()->AddComponent<Animator>();
        animator->SetController(PlayerController());
        // Start from the opposite of what a fresh machine must produce.
        animator->SetBool("Idle", false);
        animator->SetBool("Run", true);
    }
    bool Idle() const { return animator->GetBool("Idle"); }
    bool Run() const { return animator->GetBool("Run"); }

    World world;
    SceneManager& scenes = world.Scenes();
    TestCreature* creature = nullptr;
    Animator* animator = nullptr;
};

TEST_F(CreatureStateMachineTest, NewMachineIsIdleAndSetsIdleOnTheAnimator) {
    creature->Use(animator);
    CreatureStateMachine machine(creature);
    EXPECT_EQ(machine.CurrentState(), machine.CreatureIdleState());
    EXPECT_EQ(machine.Creature(), creature);
    EXPECT_TRUE(Idle());
}

TEST_F(CreatureStateMachineTest, SwitchingStatesMovesTheTwoBools) {
    creature->Use(animator);
    CreatureStateMachine machine(creature);
    // SetUp wrote true here; clearing it means the first case can see true only if entering the
    // run state wrote it.
    animator->SetBool("Run", false);
    struct Case {
        const char* name;
        bool toRun;
        bool idle, run;
    };
    // The cases run on one machine, each starting from the state the last one left. Repeating a
    // state shows the order inside ChangeState: exit writes false, then enter writes true. The
    // other way round would end on false.
    const Case cases[] = {
        {"idle to run", true, false, true},
        {"run to run again ends true", true, false, true},
        {"run to idle", false, true, false},
        {"idle to idle again ends true", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The two states are different classes, so the conditional needs both sides cast to their
        // common base.
        machine.ChangeState(c.toRun ? static_cast<CreatureState*>(machine.CreatureRunState())
                                    : static_cast<CreatureState*>(machine.CreatureIdleState()));
        EXPECT_EQ(Idle(), c.idle);
        EXPECT_EQ(Run(), c.run);
    }
}

TEST_F(CreatureStateMachineTest, WithoutAnimatorStatesAreTrackedAndNothingIsWritten) {
    CreatureStateMachine machine(creature);
    machine.ChangeState(machine.CreatureRunState());
    EXPECT_EQ(machine.CurrentState(), machine.CreatureRunState());
    machine.ChangeState(machine.CreatureIdleState());
    EXPECT_EQ(machine.CurrentState(), machine.CreatureIdleState());
    // The animator on the object is not the creature's: it keeps what the set-up wrote.
    EXPECT_FALSE(Idle());
    EXPECT_TRUE(Run());
}

TEST_F(CreatureStateMachineTest, EmptyStateExitsTheCurrentOneAndLeavesNone) {
    creature->Use(animator);
    CreatureStateMachine machine(creature);
    machine.ChangeState(machine.CreatureRunState());
    machine.ChangeState(nullptr);
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_FALSE(Run());
    // With no current state the three ticks must neither crash nor bring a state back. Idle stays
    // false because it was left for run and nothing has entered it since.
    machine.Tick();
    machine.FixedTick();
    machine.LateTick();
    EXPECT_FALSE(Idle());
}

// The states address parameters by these ids; if one differed from the animator's hash of the
// name, the bool would never be reached.
TEST(AnimationParameterDataTest, CreatureIdsAreTheAnimatorsIdsForIdleAndRun) {
    EXPECT_EQ(AnimationParameterData::IdleParameterHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(AnimationParameterData::RunParameterHash, Animator::StringToHash("Run"));
}

}  // namespace
}  // namespace CreatureTest

/*
 * Checks how the state machine hands control from one state to the next, and that ticks reach the
 * current state alone. Recording states append every callback to a shared list, so a test compares
 * whole sequences and notices missing, extra or misplaced calls. The remaining tests pin the
 * animation parameter ids and the numbers of the state enum.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Enum.h"
#include "Engine/Core/Hash.h"
#include "Modules/DesignPatterns/FSMs/Abstract/BaseState.h"
#include "Modules/DesignPatterns/FSMs/Abstract/BaseStateMachine.h"
#include "Modules/DesignPatterns/FSMs/Enums/EState.h"
#include "Modules/DesignPatterns/FSMs/Modules/AnimationParameterData.h"

using namespace Modules::DesignPatterns::FSMs;

namespace {

std::vector<std::string> g_calls;

class RecordingState : public Abstract::BaseState {
public:
    explicit RecordingState(std::string id) : _id(std::move(id)) {}
    void Enter() override { g_calls.push_back(_id + ".Enter"); }
    void Tick() override { g_calls.push_back(_id + ".Tick"); }
    void FixedTick() override { g_calls.push_back(_id + ".FixedTick"); }
    void LateTick() override { g_calls.push_back(_id + ".LateTick"); }
    void Exit() override { g_calls.push_back(_id + ".Exit"); }

protected:
    // The base asks for an animator, but these callbacks do not use one, so null is enough.
    Engine::Animator* Animator() const override { return nullptr; }

private:
    std::string _id;
};

// An empty subclass that supplies a concrete machine with the base behaviour unchanged.
class Machine : public Abstract::BaseStateMachine {};

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Machine machine;
    RecordingState idle{"idle"}, run{"run"};
};

TEST_F(StateMachineTest, ChangeStateExitsThenEntersEvenForTheSameState) {
    machine.ChangeState(&idle);
    machine.ChangeState(&run);
    // Changing to the state already running is not skipped: it is left and entered again, which
    // adds the final run.Exit and run.Enter. The very first change has no state to leave, so the
    // list starts with idle.Enter.
    machine.ChangeState(&run);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"idle.Enter", "idle.Exit", "run.Enter", "run.Exit", "run.Enter"}));
    EXPECT_EQ(machine.CurrentState(), &run);
}

TEST_F(StateMachineTest, TicksGoToTheCurrentStateAndToNothingWithoutOne) {
    machine.Tick();
    machine.FixedTick();
    machine.LateTick();
    EXPECT_TRUE(g_calls.empty());

    machine.ChangeState(&idle);
    machine.Tick();
    machine.FixedTick();
    machine.LateTick();
    machine.ChangeState(nullptr);
    // With the state set to null this tick has no receiver, so the expected list ends at
    // idle.Exit.
    machine.Tick();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"idle.Enter", "idle.Tick", "idle.FixedTick", "idle.LateTick", "idle.Exit"}));
    EXPECT_EQ(machine.CurrentState(), nullptr);
}

TEST(AnimationParameterDataTest, IdsComeFromTheRuntimesNameFunctionAndDiffer) {
    using ::Modules::DesignPatterns::FSMs::Modules::AnimationParameterData;
    EXPECT_EQ(AnimationParameterData::IdleParameterHash, Engine::StringToHash("Idle"));
    EXPECT_EQ(AnimationParameterData::DieParameterHash, Engine::StringToHash("Die"));
    const std::vector<int> ids{AnimationParameterData::IdleParameterHash, AnimationParameterData::RunParameterHash,
                               AnimationParameterData::HitParameterHash, AnimationParameterData::DieParameterHash};
    // Compares each pair once, six for four ids. Two equal ids would make one parameter drive
    // another.
    for (size_t i = 0; i < ids.size(); ++i)
        for (size_t j = i + 1; j < ids.size(); ++j) EXPECT_NE(ids[i], ids[j]);
}

TEST(EStateTest, MembersKeepTheirNumbers) {
    using Enums::EState;
    // The names are listed in value order, so together with Die being 3 this fixes all four
    // numbers.
    EXPECT_EQ(Engine::EnumNames<EState>(), (std::vector<std::string>{"Idle", "Run", "Hit", "Die"}));
    EXPECT_EQ(static_cast<int>(EState::Die), 3);
}

}  // namespace

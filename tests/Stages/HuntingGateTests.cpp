// A hunting zone's gate with the shipped barrier animation: bought, the barrier plays its
// removal and the pad goes at the removal's last event; a zone open from the start or restored
// from the save loses both at once; locked again while the barrier goes, both stay.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Buildings/Unlock/HuntingZoneUnlockZoneModule.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorControllerLoader.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Stages/HuntingAreaObstacleAnimator.h"

namespace {

using namespace Engine;

// The pad's contact object is the template's to set; here the test sets it.
class GateModule : public HuntingZoneUnlockZoneModule {
public:
    void SetPad(Engine::GameObject* pad) { _playerCollision = pad; }
};

// Reads the barrier's animation straight from the source tree, so these tests run on the very data
// the game ships. The loader's complaints are gathered in `errors` and fail the test without
// stopping it; a file that cannot be opened makes the JSON parser throw instead, which ends the
// test.
AnimatorControllerPtr BarrierController() {
    std::ifstream in(std::string(CANNERY_SOURCE_DIR) + "/content/animations/barrier.json");
    std::vector<std::string> errors;
    auto controller = AnimatorControllerLoader::Load(nlohmann::json::parse(in), "barrier.json", "barrier", errors);
    EXPECT_TRUE(errors.empty());
    return controller;
}

class HuntingGateTest : public ::testing::Test {
protected:
    // A zone root with its pad and its barrier (a bar and a padlock), animated or not.
    GateModule* MakeGate(bool animated) {
        // Pad and barrier are siblings under the root, so either can be switched off while the
        // other stays. Each call overwrites `pad` and `barrier`, but `obstacle` is written for an
        // animated gate only, so read it only after MakeGate(true).
        GameObject* root = scenes.CreateGameObject("HuntingZone_A");
        pad = scenes.CreateGameObject("UnlockZone_Player", root->Transform());
        barrier = scenes.CreateGameObject("lockObject", root->Transform());
        scenes.CreateGameObject("Bar", barrier->Transform())->AddComponent<SpriteRenderer>();
        GameObject* lock = scenes.CreateGameObject("Lock", barrier->Transform());
        scenes.CreateGameObject("Sprite", lock->Transform())->AddComponent<SpriteRenderer>();
        if (animated) {
            barrier->AddComponent<Animator>()->SetController(BarrierController());
            obstacle = barrier->AddComponent<HuntingAreaObstacleAnimator>();
        }
        auto* gate = root->AddComponent<GateModule>();
        gate->SetPad(pad);
        gate->lockObject = barrier;
        gate->RegisterReference("HuntingZone_A");
        return gate;
    }
    void RunFor(double seconds) {
        // The small slack keeps rounding in the summed clock from adding a frame: 0.05 s is meant
        // to be three frames of 1/60 s, not four.
        const double until = Time::Now() + seconds;
        while (Time::Now() + 1e-6 < until) loop.RunFrame(1.f / 60.f);
    }

    World world;
    // `scenes` and `loop` are references into `world`, so `world` has to be declared, and thereby
    // built, before them.
    SceneManager& scenes = world.Scenes();
    GameLoop& loop = world.Loop();
    GameObject* pad = nullptr;
    GameObject* barrier = nullptr;
    HuntingAreaObstacleAnimator* obstacle = nullptr;
};

TEST_F(HuntingGateTest, ABoughtGatePlaysTheBarriersRemovalAndThePadGoesAtItsEnd) {
    GateModule* gate = MakeGate(true);
    gate->SetCurrentState(EActiveStatus::Standby);  // on offer, then bought
    RunFor(0.5);
    ASSERT_TRUE(barrier->ActiveSelf());
    ASSERT_TRUE(pad->ActiveSelf());

    // Subscribing after the move to Standby keeps that change out of the list, so exactly one
    // entry is expected, and it is there before another frame has run.
    std::vector<EActiveStatus> announced;
    gate->OnChangeActiveStatus().Subscribe([&](const std::string&, EActiveStatus s) { announced.push_back(s); });
    gate->SetCurrentState(EActiveStatus::Active);
    EXPECT_EQ(announced, std::vector<EActiveStatus>{EActiveStatus::Active}) << "at once";
    RunFor(0.05);
    EXPECT_TRUE(obstacle->Animator()->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    // Half a second has now passed since the purchase, 0.1 s short of the removal's end; the next
    // wait brings it to 0.7 s, just past it.
    RunFor(0.45);
    EXPECT_TRUE(barrier->ActiveSelf()) << "still going";
    EXPECT_TRUE(pad->ActiveSelf()) << "the pad waits for the barrier";
    RunFor(0.2);  // the removal is 0.6 s
    EXPECT_FALSE(barrier->ActiveSelf());
    EXPECT_FALSE(pad->ActiveSelf());
}

TEST_F(HuntingGateTest, LockedAgainWhileTheBarrierGoesBothStay) {
    GateModule* gate = MakeGate(true);
    gate->SetCurrentState(EActiveStatus::Lock);
    loop.RunFrame(1.f / 60.f);
    gate->SetCurrentState(EActiveStatus::Active);
    // At 0.2 s the 0.6 s removal is under way. The full second after the state changes back would
    // outlast it, so a removal that had merely carried on would show as a missing barrier or pad.
    RunFor(0.2);
    gate->SetCurrentState(EActiveStatus::Standby);
    RunFor(1.0);
    EXPECT_TRUE(barrier->ActiveSelf());
    EXPECT_TRUE(pad->ActiveSelf());
    EXPECT_TRUE(obstacle->Animator()->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
}

TEST_F(HuntingGateTest, WithNothingToWatchBarrierAndPadGoAtOnce) {
    struct Case {
        const char* name;
        bool animated;
        bool restored;  // from the save, after being shown locked at start
    };
    const Case cases[] = {
        {"open from the start", true, false},
        {"restored at start", true, true},
        {"restored, with a barrier that has no animation", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GateModule* gate = MakeGate(c.animated);
        if (c.restored) {
            // No frame runs between the lock, the restore and the checks, so both objects have to
            // go within the restoring call itself.
            gate->SetCurrentState(EActiveStatus::Lock);
            gate->RestoreActiveState();
        } else {
            gate->SetCurrentState(EActiveStatus::Active);
        }
        EXPECT_FALSE(barrier->ActiveSelf());
        EXPECT_FALSE(pad->ActiveSelf());
        EXPECT_EQ(gate->ActiveStatus(), EActiveStatus::Active);
        // Every case builds a zone of the same name and key, so the last one is taken down before
        // the next is made.
        scenes.DestroyImmediate(gate->GameObject());
    }
}

TEST_F(HuntingGateTest, ABoughtGateWithoutABarrierAnimationLosesItsBarrierAtOnceAndItsPadAMomentLater) {
    GateModule* gate = MakeGate(false);
    gate->SetCurrentState(EActiveStatus::Standby);
    loop.RunFrame(1.f / 60.f);
    gate->SetCurrentState(EActiveStatus::Active);
    EXPECT_FALSE(barrier->ActiveSelf());
    EXPECT_TRUE(pad->ActiveSelf());
    // The wait is taken from the gate's own delay plus three frames, so the test still holds when
    // that delay is tuned.
    RunFor(gate->padLeavesAfter + 0.05);
    EXPECT_FALSE(pad->ActiveSelf());
}

}  // namespace

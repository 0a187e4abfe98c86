/*
 * Checks the easing curves and the tweens that move, scale and shake objects, by running a game
 * loop in fixed steps of 1/60 s. A test starts a tween, lets Frames advance the loop, and compares
 * the target and the callback counts with what the elapsed time should give. Running tweens are
 * held by TweenRunner::Default(), whose ActiveCount shows whether finished or orphaned ones were
 * dropped. Shakes behave differently: they wait for Play, loop without end and take their offsets
 * from the global Random.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenRunner.h"

using namespace Engine;

namespace {

TEST(Ease, ValuesAtFixedPoints) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // The halfway values follow from the curves: InQuad gives 0.5 x 0.5 = 0.25 and OutQuad mirrors
    // it as 1 - 0.25 = 0.75. InSine is 1 - cos(45 degrees), about 0.2929. The InOut curves are
    // symmetric, so they pass through 0.5.
    const Case cases[] = {
        {Ease::Linear, 0.5f},      {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},   {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},  {Ease::InSine, 0.292893f},   {Ease::OutSine, 0.707107f},
        {Ease::InOutSine, 0.5f},   {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},   {Ease::InBounce, 0.234375f}, {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumToString(c.ease));
        // Whatever a curve does in between, it must start at 0 and end at 1, or a tween would jump
        // at its start or miss its goal. InBack, for one, is below zero at the halfway point.
        EXPECT_NEAR(EvaluateEase(c.ease, 0.f), 0.f, 1e-5f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-4f);
        EXPECT_NEAR(EvaluateEase(c.ease, 1.f), 1.f, 1e-5f);
    }
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.f) << "out-back overshoots before settling";
}

class TweenTest : public ::testing::Test {
protected:
    void Frames(int n) {
        // Sixty frames make one second, so Frames(30) is half of a one-second tween.
        for (int i = 0; i < n; ++i) loop.RunFrame(1.f / 60);
    }
    Transform* MakeTransform(const char* name = "T") { return scenes.CreateGameObject(name)->Transform(); }

    // Must stay above the two references, since members are initialised in the order they are
    // declared and both are taken from it.
    World world{7};
    SceneManager& scenes = world.Scenes();
    GameLoop& loop = world.Loop();
};

TEST_F(TweenTest, ScaleReachesItsGoalExactlyAndCallsBackOnce) {
    Transform* t = MakeTransform();
    t->SetLocalScale({0.3f, 0.3f, 0.3f});
    int done = 0;
    Tween::Scale(t, 1.f, 1.f).SetEase(Ease::OutBounce).OnComplete([&] { ++done; });
    Frames(30);
    // Halfway through, OutBounce stands at about 0.766, so the scale is near 0.3 + 0.7 x 0.766 =
    // 0.84, between start and goal.
    EXPECT_GT(t->LocalScale().x, 0.3f);
    EXPECT_LT(t->LocalScale().x, 1.f);
    EXPECT_EQ(done, 0);
    // That makes 70 frames where 60 are needed. The spare ones absorb rounding in the summed steps
    // and would reveal a second callback.
    Frames(40);
    // Compared without tolerance: the last step must set the goal itself, not a value computed
    // close to it.
    EXPECT_EQ(t->LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(TweenRunner::Default().ActiveCount(), 0u);
}

// The least a target of AnchorPos needs: a component that stores a position. It starts 800 below
// its resting place, like a panel waiting off screen.
class FakeRect : public Component, public IAnchoredPositionTarget {
public:
    Vector2 GetAnchoredPosition() const override { return pos; }
    void SetAnchoredPosition(Vector2 p) override { pos = p; }
    Vector2 pos{0, -800};
};

TEST_F(TweenTest, AnchoredPositionSlidesAndCallbackMayChainAnotherTween) {
    auto* rect = scenes.CreateGameObject("Panel")->AddComponent<FakeRect>();
    bool hidden = false;
    Vector2 shownAt{1, 1};
    Tween::AnchorPos(rect, Vector2{0, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([&] {
        // Read before the second tween begins, so it shows that the goal was already applied when
        // the callback ran. The callback then adds a tween while the runner is still finishing
        // this one, which must not upset the runner.
        shownAt = rect->pos;
        Tween::AnchorPos(rect, Vector2{0, -800}, 0.5f).SetEase(Ease::InBack).OnComplete([&] { hidden = true; });
    });
    Frames(15);
    EXPECT_GT(rect->pos.y, -800.f);
    // Together 65 frames, enough for two slides of 30 frames each, the second one started from the
    // callback.
    Frames(50);
    EXPECT_EQ(shownAt, (Vector2{0, 0}));
    EXPECT_TRUE(hidden);
    EXPECT_EQ(rect->pos, (Vector2{0, -800}));
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    Transform* t = MakeTransform();
    bool called = false;
    Tween::LocalMove(t, {5, 0, 0}, 1.f).OnComplete([&] { called = true; });
    Frames(10);
    Destroy(t->GameObject());
    // Well past the tween's one second. If it still ran to its end without the target, the
    // callback would show it here.
    Frames(100);
    EXPECT_FALSE(called);
    EXPECT_EQ(TweenRunner::Default().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesOnRequest) {
    Transform* a = MakeTransform("A");
    Transform* b = MakeTransform("B");
    int calls = 0;
    auto ta = Tween::LocalMove(a, {1, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
    auto tb = Tween::LocalMove(b, {1, 0, 0}, 1.f).OnComplete([&] { ++calls; });
    Frames(30);
    float x = a->LocalPosition().x;
    ta.Kill();
    // Kill(true) jumps to the goal and runs the callback, whereas the plain Kill above leaves the
    // object where it was and stays silent. That is why the two tweens make one call between them.
    tb.Kill(true);
    Frames(30);
    EXPECT_FLOAT_EQ(a->LocalPosition().x, x);
    EXPECT_FLOAT_EQ(b->LocalPosition().x, 1.f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ta.IsActive());
    ta.Kill(true);  // killing twice is harmless
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ScaledTweensStopWithTheClockUnscaledOnesDoNot) {
    Transform* scaled = MakeTransform("S");
    Transform* real = MakeTransform("R");
    Tween::LocalMove(scaled, {1, 0, 0}, 0.5f);
    Tween::LocalMove(real, {1, 0, 0}, 0.5f).SetUpdate(true);
    // The clock stops before the first frame, so the scaled tween has not moved at all and x is
    // still 0. The other one was given SetUpdate(true), runs on real time and ends after 30 of the
    // 40 frames.
    Time::SetTimeScale(0.f);
    Frames(40);
    EXPECT_FLOAT_EQ(scaled->LocalPosition().x, 0.f);
    EXPECT_FLOAT_EQ(real->LocalPosition().x, 1.f);
}

TEST_F(TweenTest, ShakeIsPausedAtCreationAndMovesOnlyWhilePlaying) {
    Transform* t = MakeTransform();
    // An origin and angle other than zero show that the shake is added to the object's pose and
    // does not replace it.
    t->SetLocalPosition({2, 3, 0});
    t->SetLocalRotation(Quaternion::AngleAxisZ(10));
    auto shake = Tween::Shake(t, ShakeSettings{});
    Frames(20);
    EXPECT_EQ(t->LocalPosition(), (Vector3{2, 3, 0}));
    EXPECT_FALSE(shake.IsPlaying());

    shake.Play();
    float farthest = 0, turned = 0;
    for (int i = 0; i < 120; ++i) {  // four loops of 0.5 s
        Frames(1);
        // The largest offset over the whole run is kept, because a single frame may happen to fall
        // close to the origin.
        farthest = std::max(farthest, Vector3::Distance(t->LocalPosition(), {2, 3, 0}));
        turned = std::max(turned, std::fabs(t->LocalRotation().zDegrees - 10.f));
    }
    EXPECT_GT(farthest, 0.02f);
    EXPECT_LE(farthest, 0.1f + 1e-5f) << "never beyond its strength";
    EXPECT_GT(turned, 0.5f);
    EXPECT_LE(turned, 5.f + 1e-4f);
    EXPECT_TRUE(shake.IsActive()) << "loops without end";

    shake.Pause();
    // Pause freezes the object wherever the shake had pushed it. Only Stop and Kill bring it back.
    Vector3 held = t->LocalPosition();
    Frames(20);
    EXPECT_EQ(t->LocalPosition(), held);
}

TEST_F(TweenTest, StoppedOrKilledShakeIsExactlyBackAtItsOrigin) {
    for (bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "kill" : "stop");
        Transform* t = MakeTransform();
        // These decimals have no exact float form. Adding an offset and taking it away again could
        // leave a rounding error, so the exact comparison below calls for the saved pose to be put
        // back.
        t->SetLocalPosition({0.123f, -4.56f, 0});
        t->SetLocalRotation(Quaternion::AngleAxisZ(-33.3f));
        const Vector3 pos = t->LocalPosition();
        const Quaternion rot = t->LocalRotation();
        auto shake = Tween::Shake(t, ShakeSettings{});
        shake.Play();
        Frames(7);
        // Without a real displacement the checks after it would pass without proving anything.
        ASSERT_NE(t->LocalPosition(), pos);
        if (kill)
            shake.Kill();
        else
            shake.Stop();
        EXPECT_EQ(t->LocalPosition(), pos);
        EXPECT_EQ(t->LocalRotation(), rot);
        Frames(5);
        EXPECT_EQ(t->LocalPosition(), pos);
        // A stopped shake stays alive, while a killed one is finished and its handle is inactive.
        EXPECT_EQ(shake.IsActive(), !kill);
    }
}

TEST_F(TweenTest, ShakeFollowsTheSeededGenerator) {
    auto path = [&](uint64_t seed) {
        // The generator is shared, so it is seeded anew for each run. The shake is killed at the
        // end, otherwise it would keep drawing numbers during the next run and change that path.
        Random::InitState(seed);
        Transform* t = MakeTransform();
        auto shake = Tween::Shake(t, ShakeSettings{});
        shake.Play();
        std::vector<Vector3> out;
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            out.push_back(t->LocalPosition());
        }
        shake.Kill();
        return out;
    };
    EXPECT_EQ(path(11), path(11));
    EXPECT_NE(path(11), path(12));
}

TEST_F(TweenTest, ShakeOfADestroyedObjectEndsQuietly) {
    Transform* t = MakeTransform();
    auto shake = Tween::Shake(t, ShakeSettings{});
    shake.Play();
    Frames(3);
    // From here on the shake has no object to write to, so it has to end by itself instead of
    // looping on.
    Destroy(t->GameObject());
    Frames(3);
    EXPECT_FALSE(shake.IsActive());
    shake.Kill();  // nothing left to restore; must not touch freed memory
}

}  // namespace

/*
 * Checks when coroutine routines resume, how they nest and what ends them. Tests start routines
 * through a component, step the loop by hand in fixed frames of 0.1 s, and mostly compare a log of
 * "<tag>@<frame>" entries with the exact frames expected. StartCoroutine runs the body at once up
 * to its first wait, so an entry made before any stepping carries frame 0. The fixture holds the
 * world, a ready host component and the log. Frame count and time scale are reached through static
 * calls on Time, and the expected numbers rely on the count being 0 once the fixture stands.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineScheduler.h"

using namespace Engine;

namespace {

// Expected frame numbers follow from this step: a wait of 0.5 s takes five frames at scale 1 and
// ten at scale 0.5.
constexpr float kFrame = 0.1f;

class Host : public Component {};

// Starts a routine from its own Update, the way game components do.
class Starter : public Component {
public:
    std::function<Routine()> make;
    RoutineHandle handle;
    void Update() override {
        if (make) {
            handle = StartCoroutine(make());
            // Without this, each later Update would start another routine. Dropping the function
            // does not hurt the running one, because the lambda the test assigns is a plain call
            // to EveryFrame; a lambda that was itself a coroutine would lose its captures here.
            make = nullptr;
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.clear();
        host = scenes.CreateGameObject("Host")->AddComponent<Host>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(kFrame);
    }
    // Records "<tag>@<frame>" as the routine passes each point.
    void Mark(const std::string& tag) { log.push_back(tag + "@" + std::to_string(Time::FrameCount())); }

    // The tag is taken by value because the body goes on after the call has returned; a reference
    // to the caller's temporary string would dangle after the wait.
    Routine WaitThenMark(float seconds, std::string tag) {
        Mark(tag + ".start");
        co_await WaitForSeconds{seconds};
        Mark(tag + ".end");
    }
    // Marks first and waits afterwards: with times = 3, started in frame 0, it marks in frames 0,
    // 1 and 2 and ends in frame 3.
    Routine EveryFrame(std::string tag, int times) {
        for (int i = 0; i < times; ++i) {
            Mark(tag);
            co_await NextFrame{};
        }
    }

    // Must stay ahead of scenes and loop: members are initialised in declaration order, and both
    // references are obtained from it.
    World world;
    SceneManager& scenes = world.Scenes();
    GameLoop& loop = world.Loop();
    Host* host = nullptr;
    std::vector<std::string> log;
};

TEST_F(RoutineTest, WaitForSecondsResumesInTheFrameTheScaledClockReachesIt) {
    RoutineHandle h = host->StartCoroutine(WaitThenMark(0.5f, "w"));
    EXPECT_EQ(log, std::vector<std::string>{"w.start@0"});  // runs at once up to its first wait
    EXPECT_TRUE(scenes.Routines().IsRunning(h));
    Frames(4);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"w.start@0", "w.end@5"}));
    EXPECT_FALSE(scenes.Routines().IsRunning(h));

    // At half speed the same wait takes twice as many frames.
    log.clear();
    // A frame now adds 0.05 s of scaled time, so 0.5 s needs ten frames. Five have already run,
    // which puts the end at frame 15.
    Time::SetTimeScale(0.5f);
    host->StartCoroutine(WaitThenMark(0.5f, "half"));
    Frames(9);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log.back(), "half.end@15");
}

TEST_F(RoutineTest, TimeScaleZeroHoldsWaitsButNotFrames) {
    host->StartCoroutine(WaitThenMark(0.2f, "w"));
    host->StartCoroutine(EveryFrame("f", 3));
    Time::SetTimeScale(0.f);
    Frames(50);
    EXPECT_EQ(log, (std::vector<std::string>{"w.start@0", "f@0", "f@1", "f@2"}));
    Time::SetTimeScale(1.f);
    // The 50 held frames raised the frame count but added nothing to the wait, so all of its 0.2 s
    // is still due: frames 51 and 52.
    Frames(2);
    EXPECT_EQ(log.back(), "w.end@52");
}

TEST_F(RoutineTest, NextFrameResumesInTheFollowingFrameEvenWhenStartedMidFrame) {
    auto* starter = scenes.CreateGameObject("Starter")->AddComponent<Starter>();
    starter->make = [this] { return EveryFrame("n", 3); };
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"n@1"});  // started in Update, not resumed by that frame's routine step
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"n@1", "n@2"}));
    // After n@3 the routine resumes once more in frame 4, leaves its loop and drops out of the
    // running count.
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"n@1", "n@2", "n@3"}));
    EXPECT_EQ(scenes.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilResumesOnceTheConditionHolds) {
    bool open = false;
    // A coroutine lambda reads its captures through the lambda object, so it is kept in a named
    // local that outlives the frames run below.
    auto gate = [&]() -> Routine {
        co_await WaitUntil{[&] { return open; }};
        Mark("open");
    };
    host->StartCoroutine(gate());
    Frames(3);
    EXPECT_TRUE(log.empty());
    open = true;
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"open@4"});
}

TEST_F(RoutineTest, HostThatIsDisabledDeactivatedOrDestroyedStopsItsRoutines) {
    struct Case {
        const char* name;
        std::function<void(Host*)> stop;
        size_t marks;  // a destroy takes effect at the end of the next frame, so one more step runs
    };
    const std::vector<Case> cases = {
        {"disabled", [](Host* h) { h->SetEnabled(false); }, 3},
        {"object deactivated", [](Host* h) { h->GameObject()->SetActive(false); }, 3},
        {"object destroyed", [this](Host* h) { scenes.Destroy(h->GameObject()); }, 4},
        {"component destroyed", [this](Host* h) { scenes.Destroy(h); }, 4},
    };
    // One mark at the start and two from the two frames make 3. The 100 repeats outlast the five
    // frames, so it is the stop that ends the routine.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Host* h = scenes.CreateGameObject(c.name)->AddComponent<Host>();
        RoutineHandle handle = h->StartCoroutine(EveryFrame("r", 100));
        Frames(2);
        c.stop(h);
        Frames(3);
        EXPECT_EQ(log.size(), c.marks);
        EXPECT_FALSE(scenes.Routines().IsRunning(handle));
    }
    // The fixture's own host was never touched and keeps working.
    log.clear();
    host->StartCoroutine(EveryFrame("still", 2));
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, StoppingIsHarmlessOnceARoutineIsOverOrWasNeverStarted) {
    RoutineHandle running = host->StartCoroutine(EveryFrame("r", 100));
    RoutineHandle finished = host->StartCoroutine(WaitThenMark(0.1f, "w"));
    // The 0.1 s wait ends in the first frame, so the handle now names a routine that is over while
    // the other still runs.
    Frames(2);
    ASSERT_FALSE(scenes.Routines().IsRunning(finished));
    host->StopCoroutine(finished);
    host->StopCoroutine(RoutineHandle{});
    EXPECT_TRUE(scenes.Routines().IsRunning(running));

    host->StopCoroutine(running);
    host->StopCoroutine(running);
    const size_t before = log.size();
    Frames(3);
    EXPECT_EQ(log.size(), before);

    // A routine that ends within its first run gives an empty handle.
    auto instant = []() -> Routine { co_return; };
    RoutineHandle none = host->StartCoroutine(instant());
    EXPECT_FALSE(none.Valid());
    host->StopCoroutine(none);
}

TEST_F(RoutineTest, RoutineCanStopItselfAndStartOthersWhileRunning) {
    RoutineHandle self;
    auto selfStopping = [&]() -> Routine {
        // This wait lets StartCoroutine return and fill self first; without it the body would
        // reach StopCoroutine with an empty handle.
        co_await NextFrame{};
        Mark("before");
        host->StopCoroutine(self);
        // Stopping itself does not cut the body short at the call: it runs on to its next wait, so
        // the child still starts and marks in frame 1.
        host->StartCoroutine(EveryFrame("child", 2));
        co_await NextFrame{};
        Mark("after");  // never reached
    };
    self = host->StartCoroutine(selfStopping());
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"before@1", "child@1", "child@2"}));
}

TEST_F(RoutineTest, AwaitedSubRoutineRunsAtOnceAndItsParentWaitsForIt) {
    auto inner = [this]() -> Routine {
        Mark("inner.start");
        co_await WaitForSeconds{0.3f};
        Mark("inner.end");
    };
    auto middle = [this, inner]() -> Routine {
        Mark("middle.start");
        co_await inner();
        co_await NextFrame{};
        Mark("middle.end");
    };
    auto outer = [this, middle]() -> Routine {
        co_await middle();
        Mark("outer.end");
        auto nothing = []() -> Routine { co_return; };
        co_await nothing();  // a sub-routine with no wait does not cost a frame
        Mark("outer.done");
    };
    RoutineHandle h = host->StartCoroutine(outer());
    EXPECT_EQ(log, (std::vector<std::string>{"middle.start@0", "inner.start@0"}));
    // The 0.3 s wait ends in frame 3, and middle resumes in that same frame. It then waits a frame
    // of its own, which puts middle.end in frame 4.
    Frames(3);
    EXPECT_EQ(log.back(), "inner.end@3");
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"middle.start@0", "inner.start@0", "inner.end@3", "middle.end@4",
                                             "outer.end@4", "outer.done@4"}));
    EXPECT_FALSE(scenes.Routines().IsRunning(h));
}

TEST_F(RoutineTest, StoppingAParentAlsoEndsTheSubRoutineItWaitsOn) {
    auto inner = [this]() -> Routine {
        for (;;) {
            Mark("inner");
            co_await NextFrame{};
        }
    };
    auto outer = [inner]() -> Routine { co_await inner(); };
    RoutineHandle h = host->StartCoroutine(outer());
    Frames(2);
    // The test holds the parent's handle alone, and inner loops forever, so the lack of an inner@3
    // shows that the stop reached it.
    host->StopCoroutine(h);
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"inner@0", "inner@1", "inner@2"}));
}

TEST_F(RoutineTest, ErrorInsideARoutineReachesTheCallerAndEndsOnlyThatRoutine) {
    auto failing = []() -> Routine {
        // Puts the throw inside a frame, so that it comes out of RunFrame and not out of
        // StartCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("broken routine");
    };
    RoutineHandle bad = host->StartCoroutine(failing());
    EXPECT_THROW(Frames(1), std::runtime_error);
    EXPECT_FALSE(scenes.Routines().IsRunning(bad));
    host->StartCoroutine(EveryFrame("ok", 2));
    EXPECT_NO_THROW(Frames(2));
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, RoutinesCannotBeRewound) {
    Routine r = WaitThenMark(1.f, "r");
    EXPECT_THROW(r.Reset(), NotSupportedException);
}

}  // namespace

/*
 * Runs timers on the CoroutineManager by stepping a world's game loop by hand, so the passing of
 * time is exact and nothing waits on a real clock. Each test gets its own World, starts a timer
 * through the manager's instance and then counts frames of 0.1 seconds to see when, or whether,
 * the callback comes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Modules/DesignPatterns/Singletons/CoroutineManager.h"

using namespace Engine;
using Modules::DesignPatterns::Singletons::CoroutineManager;

namespace {

class CoroutineManagerTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(0.1f);
    }
    World world;
    // Both references are taken from world, so world must stay declared before them.
    SceneManager& scenes = world.Scenes();
    GameLoop& loop = world.Loop();
};

TEST_F(CoroutineManagerTest, TimerCallsBackOnceWithTrueAfterItsGameSeconds) {
    std::vector<std::pair<bool, unsigned long long>> calls;
    CoroutineManager* host = CoroutineManager::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GameObject()->Name(), "CoroutineManager");
    RoutineHandle h = host->StartManagedCoroutine(
        CoroutineManager::Timer(0.5f, [&](bool done) { calls.emplace_back(done, Time::FrameCount()); }));
    Frames(4);
    EXPECT_TRUE(calls.empty());
    // The timer is due on frame 5, as 0.5 seconds make five frames of 0.1. Running on to frame 14
    // shows that it does not fire again.
    Frames(10);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].first);
    EXPECT_EQ(calls[0].second, 5u);
    EXPECT_FALSE(scenes.Routines().IsRunning(h));
}

TEST_F(CoroutineManagerTest, TimerWithoutCallbackSimplyEnds) {
    RoutineHandle h = CoroutineManager::Instance()->StartManagedCoroutine(CoroutineManager::Timer(0.5f, nullptr));
    EXPECT_TRUE(scenes.Routines().IsRunning(h));
    Frames(5);
    EXPECT_FALSE(scenes.Routines().IsRunning(h));
}

TEST_F(CoroutineManagerTest, StoppedTimerNeverCallsBackAndTimersCannotBeRewound) {
    int calls = 0;
    CoroutineManager* host = CoroutineManager::Instance();
    RoutineHandle h = host->StartManagedCoroutine(CoroutineManager::Timer(0.2f, [&](bool) { ++calls; }));
    Frames(1);
    host->StopManagedCoroutine(h);
    // Stopping a handle that has already been stopped must do nothing.
    host->StopManagedCoroutine(h);
    Frames(5);
    EXPECT_EQ(calls, 0);

    Engine::Routine timer = CoroutineManager::Timer(1.f, nullptr);
    EXPECT_THROW(timer.Reset(), NotSupportedException);
}

TEST_F(CoroutineManagerTest, HostSurvivesASceneChangeAndKeepsItsTimers) {
    int calls = 0;
    CoroutineManager::Instance()->StartManagedCoroutine(CoroutineManager::Timer(0.3f, [&](bool) { ++calls; }));
    scenes.RegisterScene(0, "Stage", [](SceneManager&) {});
    scenes.LoadScene(0);
    // Three frames just cover the 0.3 seconds, so the load must not cost the timer any time.
    Frames(3);
    EXPECT_EQ(calls, 1);
}

}  // namespace

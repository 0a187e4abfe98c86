/*
 * Checks when the singleton bases create their instance, where it lives and what ends it. The
 * component kinds run inside a fixture world: one survives scene changes, one goes with its scene,
 * and one exists only if somebody placed it. The plain kinds need no world and are tested for a
 * single construction, also from several threads or after a failed first try. Their instances and
 * static counters last for the whole process, so each plain test has its own class.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Modules/DesignPatterns/Singletons/PlacedSingleton.h"
#include "Modules/DesignPatterns/Singletons/SceneSingleton.h"
#include "Modules/DesignPatterns/Singletons/Singleton.h"
#include "Modules/DesignPatterns/Singletons/Singleton2.h"
#include "Modules/DesignPatterns/Singletons/SingletonMono.h"

using namespace Engine;
using namespace Modules::DesignPatterns::Singletons;

namespace {

class RunManager : public SingletonMono<RunManager> {
public:
    int wakes = 0;

protected:
    void Awake() override {
        // The base step claims the instance slot and moves the object to the persistent scene, so
        // an override has to call it.
        SingletonMono::Awake();
        ++wakes;
    }
};

// Adds nothing, so the tests see the base class's behaviour alone.
class StageBoard : public SceneSingleton<StageBoard> {};

class MusicBox : public PlacedSingleton<MusicBox> {};

class Counter : public Singleton<Counter> {
public:
    Counter() { ++constructed; }
    // Atomic because the constructor may run on any of the test's threads.
    static inline std::atomic<int> constructed{0};
    int value = 0;
};

class Fragile : public Singleton<Fragile> {
public:
    Fragile() {
        if (failNext) {
            // Lowered before the throw, so the next attempt succeeds. The flag is static because a
            // failed attempt leaves no object to remember it.
            failNext = false;
            throw std::runtime_error("not yet");
        }
    }
    static inline bool failNext = true;
};

class Hidden : public Singleton2<Hidden> {
    // The base constructs the instance, and the constructor is private, so without this friendship
    // the class would not compile.
    friend class Singleton2<Hidden>;
    Hidden() { ++constructed; }

public:
    static inline int constructed = 0;
};

class SingletonTest : public ::testing::Test {
protected:
    World world;
    SceneManager& scenes = world.Scenes();
    GameLoop& loop = world.Loop();
};

TEST_F(SingletonTest, MonoInstanceCreatesOneObjectNamedAfterTheTypeThatSurvivesSceneChanges) {
    ASSERT_EQ(scenes.FindObjectOfType<RunManager>(), nullptr);
    RunManager* first = RunManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GameObject()->Name(), "RunManager");
    EXPECT_EQ(first->GameObject()->Scene(), &scenes.PersistentScene());
    EXPECT_EQ(first->wakes, 1);
    EXPECT_EQ(RunManager::Instance(), first);
    // Two calls to Instance() have been made, yet only one object is alive.
    EXPECT_EQ(scenes.LiveObjectCount(), 1u);

    scenes.RegisterScene(0, "Next", [](SceneManager&) {});
    scenes.LoadScene(0);
    loop.RunFrame(1.f / 60);
    EXPECT_EQ(RunManager::Instance(), first);
}

TEST_F(SingletonTest, MonoInstanceTakesTheComponentAlreadyInTheScene) {
    GameObject* placed = scenes.CreateGameObject("Root");
    auto* existing = placed->AddComponent<RunManager>();
    EXPECT_EQ(RunManager::Instance(), existing);
    EXPECT_EQ(scenes.LiveObjectCount(), 1u);
    // Its waking step moved it out of the scene it was placed in.
    EXPECT_EQ(placed->Scene(), &scenes.PersistentScene());
}

TEST_F(SingletonTest, MonoDuplicateArrivingWithALoadedSceneRemovesItsObject) {
    RunManager* first = RunManager::Instance();
    // The builder runs when the scene loads, at which point the first manager already holds the
    // slot.
    scenes.RegisterScene(0, "Stage", [](SceneManager& s) {
        GameObject* go = s.CreateGameObject("StageManagers");
        go->AddComponent<RunManager>();
        s.CreateGameObject("Child", go->Transform());
    });
    scenes.LoadScene(0);
    // Removal of the duplicate is complete once a frame has run. Its whole object goes, so the
    // child underneath disappears too.
    loop.RunFrame(1.f / 60);
    EXPECT_EQ(RunManager::Instance(), first);
    EXPECT_EQ(scenes.Find("StageManagers"), nullptr);
    EXPECT_EQ(scenes.Find("Child"), nullptr);
    EXPECT_EQ(scenes.FindObjectsOfType<RunManager>().size(), 1u);
}

TEST_F(SingletonTest, MonoSlotOfAFinishedRunReadsAsUnset) {
    RunManager* old = nullptr;
    {
        // A world that ends with this block, taking its manager along while the static slot stays
        // behind.
        World earlier;
        old = RunManager::Instance();
        ASSERT_NE(old, nullptr);
    }
    // Makes the fixture's world current again after the inner one has ended, so that Instance()
    // works there.
    world.MakeCurrent();
    RunManager* fresh = RunManager::Instance();
    ASSERT_NE(fresh, nullptr);
    // Checks the owning scene manager and not the address, since new memory may land where the old
    // object was.
    EXPECT_EQ(fresh->GameObject()->SceneManager(), &scenes);
}

TEST_F(SingletonTest, SceneSingletonIsCreatedOnDemandButGoesWithItsScene) {
    StageBoard* first = StageBoard::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GameObject()->Name(), "StageBoard");
    // Made in the active scene, not the persistent one, which is why the scene change below ends
    // it.
    EXPECT_EQ(first->GameObject()->Scene(), &scenes.ActiveScene());
    EXPECT_EQ(StageBoard::Instance(), first);

    scenes.RegisterScene(0, "Next", [](SceneManager&) {});
    scenes.LoadScene(0);
    StageBoard* second = StageBoard::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GameObject()->Scene(), &scenes.ActiveScene());
    EXPECT_EQ(scenes.FindObjectsOfType<StageBoard>().size(), 1u);
}

TEST_F(SingletonTest, PlacedSingletonIsEmptyBeforeWakeAndAfterDestroy) {
    {
        // Holds back waking until the block closes. The component exists inside the block but has
        // not yet claimed the slot.
        SceneManager::ConstructionScope scope(scenes);
        scenes.CreateGameObject("Music")->AddComponent<MusicBox>();
        EXPECT_EQ(MusicBox::Instance(), nullptr);  // never searches or creates
    }
    MusicBox* placed = MusicBox::Instance();
    ASSERT_NE(placed, nullptr);

    GameObject* second = scenes.CreateGameObject("Music2");
    second->AddComponent<MusicBox>();
    loop.RunFrame(1.f / 60);
    // The later arrival does not displace the holder. It loses its own object instead.
    EXPECT_EQ(MusicBox::Instance(), placed);
    EXPECT_EQ(scenes.Find("Music2"), nullptr);

    scenes.Destroy(placed->GameObject());
    // Lets the pending destruction finish, which frees the slot.
    loop.RunFrame(1.f / 60);
    EXPECT_EQ(MusicBox::Instance(), nullptr);

    // The next placed one takes the free slot.
    auto* next = scenes.CreateGameObject("Music3")->AddComponent<MusicBox>();
    EXPECT_EQ(MusicBox::Instance(), next);
}

TEST(PlainSingletonTest, FirstUseFromManyThreadsMakesOneInstance) {
    std::vector<std::thread> threads;
    std::vector<Counter*> seen(8, nullptr);
    // Each thread writes only its own element of a vector that is already full size, so no lock is
    // needed. The index is captured by value because the loop goes on changing it.
    for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = &Counter::Instance(); });
    // Joining first makes the threads' writes visible to the checks below.
    for (auto& t : threads) t.join();
    EXPECT_EQ(Counter::constructed.load(), 1);
    for (Counter* c : seen) EXPECT_EQ(c, seen[0]);
    Counter::Instance().value = 5;
    EXPECT_EQ(Counter::Instance().value, 5);
}

TEST(PlainSingletonTest, FailedCreationPassesTheErrorOnAndLeavesTheSlotEmpty) {
    // Has to be the first use of this class in the process, because the constructor fails just
    // once.
    EXPECT_THROW(Fragile::Instance(), std::runtime_error);
    Fragile* made = nullptr;
    EXPECT_NO_THROW(made = &Fragile::Instance());
    EXPECT_EQ(&Fragile::Instance(), made);
}

TEST(PlainSingletonTest, Singleton2ReachesAPrivateConstructorOnce) {
    Hidden& a = Hidden::Instance();
    Hidden& b = Hidden::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Hidden::constructed, 1);
}

}  // namespace

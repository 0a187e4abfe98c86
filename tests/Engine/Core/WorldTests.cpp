// Worlds: which one is current, two of them side by side, and tearing one down while another
// runs. Everything the static facades reach (clock, generator, scenes, physics, lifecycle
// events, catalogs) belongs to one world.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Application.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/SpriteCatalog.h"

using namespace Engine;

namespace {

// Notes what its callbacks saw: the world current at the time and the clock it read.
class Witness : public Component {
public:
    // Only noted here; the tests compare it with the world the object was made in.
    void Awake() override { awakeIn = World::CurrentOrNull(); }
    void Update() override {
        // A list and not a single pointer, so that the tests also see how many updates came.
        updatesIn.push_back(World::CurrentOrNull());
        frameSeen = Time::FrameCount();
        draw = Random::Range(0, 1000000);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy();
    }
    World* awakeIn = nullptr;
    std::vector<World*> updatesIn;
    unsigned long long frameSeen = 0;
    // Range(0, 1000000) cannot give -1, so this value means that Update has not run yet.
    int draw = -1;
    std::function<void()> onDestroy;
};

TEST(World, TheNewestWorldAliveIsCurrentAndAScopePutsThePreviousBack) {
    // Holds only if no world is alive when the test starts, so tests in the same process must not
    // leave one behind.
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
    EXPECT_THROW(World::Current(), std::logic_error);
    EXPECT_THROW(Time::Now(), std::logic_error) << "the facades need a world";
    {
        World a;
        EXPECT_EQ(&World::Current(), &a);
        {
            World b;
            EXPECT_EQ(&World::Current(), &b);
            {
                World::Scope scope(a);
                EXPECT_EQ(&World::Current(), &a);
                EXPECT_EQ(&SceneManager::Current(), &a.Scenes());
            }
            EXPECT_EQ(&World::Current(), &b);
            // Makes the older world current while the newer one is still alive; b then goes
            // without changing that.
            a.MakeCurrent();
            EXPECT_EQ(&World::Current(), &a);
        }
        EXPECT_EQ(&World::Current(), &a);
        {
            World c;
            World d;
            // Locals go in reverse order, so d is destroyed first, while c is current, and then c
            // itself.
            c.MakeCurrent();
        }  // d goes, then the current c: a is the only one left
        EXPECT_EQ(&World::Current(), &a);
        // Being the newest, this world is current when the scope below opens, and so it is the one
        // the scope remembers.
        auto gone = std::make_unique<World>();
        {
            World::Scope scope(a);
            gone.reset();  // the world the scope would put back goes while it is open
        }
        // The scope must not put back the world that is gone; a, the only one left, stays current.
        EXPECT_EQ(&World::Current(), &a);
    }
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
}

// Both worlds get the same seed and b, the newer one, is current. Stepping a three times and b
// once must show only in a's objects, clock and generator.
TEST(World, TwoWorldsSideBySideEachStepOnlyTheirOwnObjectsOnTheirOwnClock) {
    World a(7), b(7);
    ASSERT_EQ(&World::Current(), &b);
    Witness* inA = a.Scenes().CreateGameObject("A")->AddComponent<Witness>();
    Witness* inB = b.Scenes().CreateGameObject("B")->AddComponent<Witness>();
    EXPECT_EQ(inA->awakeIn, &a) << "a component wakes in its own world";
    EXPECT_EQ(inB->awakeIn, &b);

    for (int i = 0; i < 3; ++i) a.RunFrame(1.f / 60);
    b.RunFrame(1.f / 60);
    EXPECT_EQ(inA->updatesIn, (std::vector<World*>(3, &a)));
    EXPECT_EQ(inB->updatesIn, (std::vector<World*>{&b}));
    EXPECT_EQ(inA->frameSeen, 3u);
    EXPECT_EQ(inB->frameSeen, 1u) << "each world has its own clock";
    // During its frames a was current, as inA noted in its updates; RunFrame put b back
    // afterwards.
    EXPECT_EQ(&World::Current(), &b) << "a frame of another world leaves the current one current";
    EXPECT_EQ(Time::FrameCount(), 1u);
    {
        World::Scope scope(a);
        EXPECT_EQ(Time::FrameCount(), 3u);
    }

    // The same seed gives the same draws; a's extra frames did not touch b's generator.
    World c(7);
    c.Scenes().CreateGameObject("C")->AddComponent<Witness>();
    Witness* inC = c.Scenes().FindObjectOfType<Witness>();
    c.RunFrame(1.f / 60);
    // One frame means one draw, so c's first draw is compared with b's first. Had the worlds
    // shared a generator, a's three draws would have come before b's.
    EXPECT_EQ(inC->draw, inB->draw);
    EXPECT_EQ(a.Rng().seed, 7u);
}

TEST(World, PhysicsAndLayersOfOneWorldAreNotSeenFromTheOther) {
    World a, b;
    auto wallIn = [](World& w) {
        // Layers::Define writes to the current world. Without the scope the names meant for a
        // would land in b, which is newer.
        World::Scope scope(w);
        Layers::Define(1, "Collision");
        GameObject* wall = w.Scenes().CreateGameObject("Wall");
        wall->SetLayer(1);
        wall->Transform()->SetPosition({3, 0});
        wall->AddComponent<BoxCollider2D>()->SetSize({1, 10});
        w.RunFrame(0.02f);
    };
    wallIn(a);
    {
        World::Scope scope(a);
        EXPECT_TRUE(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10.f));
        EXPECT_EQ(Layers::NameToLayer("Collision"), 1);
    }
    // Outside the scope b is current again, so the same cast that hit a's wall now finds nothing.
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10.f)) << "b has no walls";
    EXPECT_EQ(Layers::NameToLayer("Collision"), -1) << "nor a's layer names";
}

// One object is destroyed by a direct call and one by the end of its world, both while another
// world is current. Each callback must see its own world, and the other one must be current again
// afterwards.
TEST(World, ObjectsGoingFromAWorldThatIsNotCurrentAreToldInTheirOwn) {
    World other;
    auto doomed = std::make_unique<World>();
    World* doomedWorld = doomed.get();
    Witness* now = doomed->Scenes().CreateGameObject("Now")->AddComponent<Witness>();
    Witness* atTheEnd = doomed->Scenes().CreateGameObject("AtTheEnd")->AddComponent<Witness>();
    World* nowSeen = nullptr;
    World* endSeen = nullptr;
    bool physicsStood = false;
    now->onDestroy = [&] { nowSeen = World::CurrentOrNull(); };
    atTheEnd->onDestroy = [&] {
        endSeen = World::CurrentOrNull();
        physicsStood = PhysicsWorld::Current() != nullptr;  // the systems go after the objects
    };
    other.MakeCurrent();
    doomed->Scenes().DestroyImmediate(now->GameObject());
    EXPECT_EQ(nowSeen, doomedWorld);
    EXPECT_EQ(&World::Current(), &other);
    // Ends the world here and not at the end of the test: the callback writes to locals declared
    // after doomed, and those would be gone before it.
    doomed.reset();
    EXPECT_EQ(endSeen, doomedWorld);
    EXPECT_TRUE(physicsStood);
    EXPECT_EQ(&World::Current(), &other);
}

TEST(World, EachWorldHasItsOwnLifecycleEventsAndCatalogs) {
    World a;
    int pausesInA = 0;
    // Subscribes in a, the only world so far. The catalog below is loaded into a as well.
    Application::PauseChanged().Subscribe([&](bool) { ++pausesInA; });
    std::vector<std::string> errors;
    ASSERT_TRUE(SpriteCatalog::Current().Load(nlohmann::json::parse(R"({"apple": {"emoji": "🍎"}})"), errors));
    World b;
    // By now b is current, so the pause is raised there: a's subscriber hears nothing and a itself
    // does not read as paused.
    Application::RaisePause(true);
    EXPECT_EQ(pausesInA, 0);
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_EQ(SpriteCatalog::Current().Find("apple"), nullptr);
    a.MakeCurrent();
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_NE(SpriteCatalog::Current().Find("apple"), nullptr);
}

}  // namespace

/*
 * Exercises the object pool and its keyed manager by lending, returning and destroying small
 * objects and checking what the pool did to them. Tokens append each callback and their own
 * deletion to one shared list, so a test can compare the exact order of events. Crates play the
 * same part as scene components, whose lifetime belongs to the scene instead of to plain delete.
 * The fixture hands out factories that number what they make, which shows whether an object is new
 * or reused. The manager is one shared instance, so the manager tests use different keys and
 * destroy their pools before they end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPool.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPoolManager.h"

using namespace Engine;
using namespace Modules::DesignPatterns::ObjectPools;

namespace {

// Outlives the single tests, so the fixture empties it first. Some tests clear it again midway to
// keep setup calls out of the comparison.
std::vector<std::string> g_calls;

// A plain pooled object that reports its calls and its deletion.
class Token : public IPoolable {
public:
    explicit Token(std::string id) : id(std::move(id)) {}
    // Makes deletion visible in the same list as the callbacks. The id can still be read here
    // because members are destroyed after the destructor body has run.
    ~Token() override { g_calls.push_back(id + ".deleted"); }
    void Create() override { g_calls.push_back(id + ".Create"); }
    void GetFromPool() override { g_calls.push_back(id + ".GetFromPool"); }
    void ReturnToPool() override { g_calls.push_back(id + ".ReturnToPool"); }
    std::string id;
};

class OtherToken : public IPoolable {
public:
    void Create() override {}
    void GetFromPool() override {}
    void ReturnToPool() override {}
};

// A pooled scene component, the way items and guests are pooled.
class Crate : public Component, public IPoolable {
public:
    // A crate waits in the pool inactive and is switched on when lent, so its active flag tells a
    // test which side it is on.
    void Create() override { GameObject()->SetActive(false); }
    void GetFromPool() override { GameObject()->SetActive(true); }
    void ReturnToPool() override {
        ++returns;
        GameObject()->SetActive(false);
    }
    // Counts the callbacks, so a test can tell one return notice from none or two.
    int returns = 0;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    // Each call of the returned factory takes the next number, so ids follow creation order: t0,
    // t1, t2. The lambda holds the fixture's address and must not be called after the test has
    // ended.
    std::function<Token*()> Tokens() {
        return [this] { return new Token("t" + std::to_string(_made++)); };
    }
    std::function<Crate*()> Crates() {
        // The scene manager makes the object, so tests do not delete crates themselves. The number
        // goes into the object's name and shares its counter with the tokens.
        return [this] { return scenes.CreateGameObject("Crate" + std::to_string(_made++))->AddComponent<Crate>(); };
    }
    World world;
    // References into world, which therefore has to be declared above them.
    SceneManager& scenes = world.Scenes();
    GameLoop& loop = world.Loop();
    int _made = 0;
};

TEST_F(ObjectPoolTest, EmptyFlexiblePoolLendsANewObjectThatComesBackToTheQueue) {
    // The arguments are the number of objects made up front, the idle limit, whether the pool may
    // exceed that limit, and the factory.
    ObjectPool<Token> pool(0, 0, true, Tokens());
    Token* lent = pool.GetObject();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t0.Create", "t0.GetFromPool"}));
    EXPECT_EQ(pool.IdleCount(), 0);  // a new object does not pass through the queue
    pool.ReturnObject(lent);
    EXPECT_EQ(pool.GetAllObjects(), std::vector<Token*>{lent});
    EXPECT_EQ(pool.GetObject(), lent);
    // Still one object made, so the second GetObject reused the first token.
    EXPECT_EQ(_made, 1);
    // A lent object is out of the pool's hands, so the test has to delete it.
    delete lent;
}

TEST_F(ObjectPoolTest, LendsTheEarliestReturnedOrCreatedObjectFirst) {
    ObjectPool<Token> pool(3, 3, true, Tokens());
    std::vector<Token*> idle = pool.GetAllObjects();
    ASSERT_EQ(idle.size(), 3u);
    EXPECT_EQ(idle[0]->id, "t0");
    EXPECT_EQ(idle[2]->id, "t2");
    EXPECT_EQ(pool.GetAllObjects(), idle);  // listing leaves the pool as it was

    Token* a = pool.GetObject();
    Token* b = pool.GetObject();
    EXPECT_EQ(a->id, "t0");
    EXPECT_EQ(b->id, "t1");
    // t2 is the sole idle token here. Returning b and then a makes the queue t2, t1, t0, and the
    // next three loans must follow that order.
    pool.ReturnObject(b);
    pool.ReturnObject(a);
    EXPECT_EQ(pool.GetObject()->id, "t2");
    EXPECT_EQ(pool.GetObject(), b);
    EXPECT_EQ(pool.GetObject(), a);
    delete a;
    delete b;
    delete idle[2];
}

TEST_F(ObjectPoolTest, FullFixedPoolDestroysAReturnedObjectAfterTellingIt) {
    ObjectPool<Token> pool(3, 2, false, Tokens());
    Token* extra = pool.GetObject();  // t0; two stay idle
    g_calls.clear();
    // Two tokens are idle and the fixed limit is 2, so there is no room. The pointer is dangling
    // after this call.
    pool.ReturnObject(extra);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t0.ReturnToPool", "t0.deleted"}));
    EXPECT_EQ(pool.IdleCount(), 2);
}

TEST_F(ObjectPoolTest, FullFixedPoolDestroysTheSceneObjectOfAReturnedComponent) {
    ObjectPool<Crate> pool(2, 2, false, Crates());
    // Calls a fresh factory directly, giving a crate the pool did not make. The pool already holds
    // Crate0 and Crate1, so this one is Crate2 and finds it full.
    Crate* third = Crates()();
    third->Create();
    // A tracking reference that turns false once the component is destroyed, which a raw pointer
    // could not show.
    Ref<Crate> ref(third);
    pool.ReturnObject(third);
    // Must be read before the frame runs: the crate is still there now and is gone after the
    // frame.
    EXPECT_EQ(third->returns, 1);
    loop.RunFrame(1.f / 60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(pool.IdleCount(), 2);
}

TEST_F(ObjectPoolTest, ComponentsGoUnderTheParentWhenMadeLentAndReturned) {
    GameObject* parent = scenes.CreateGameObject("Pool");
    ObjectPool<Crate> pool(1, 1, true, Crates(), parent->Transform());
    Crate* crate = pool.GetAllObjects().at(0);
    EXPECT_EQ(crate->Transform()->Parent(), parent->Transform());
    EXPECT_FALSE(crate->GameObject()->ActiveSelf());

    Crate* lent = pool.GetObject();
    EXPECT_TRUE(lent->GameObject()->ActiveSelf());
    // Detached on purpose, so the parent check below can pass only if ReturnObject attaches it
    // again.
    lent->Transform()->SetParent(nullptr);
    pool.ReturnObject(lent);
    EXPECT_EQ(lent->Transform()->Parent(), parent->Transform());
}

TEST_F(ObjectPoolTest, IdleComponentsDestroyedWithTheirSceneAreNotLentAgain) {
    ObjectPool<Crate> pool(2, 2, true, Crates());
    scenes.RegisterScene(0, "Next", [](SceneManager&) {});
    // Loading the next scene destroys the old scene's objects, among them the two crates the pool
    // still has queued.
    scenes.LoadScene(0);
    EXPECT_TRUE(pool.GetAllObjects().empty());
    Crate* lent = pool.GetObject();
    ASSERT_NE(lent, nullptr);
    // Crate0 and Crate1 went with the old scene, so the name Crate2 shows that the factory was
    // asked again.
    EXPECT_EQ(lent->GameObject()->Name(), "Crate2");
    EXPECT_TRUE(lent->GameObject()->ActiveSelf());
}

TEST_F(ObjectPoolTest, DestroyPoolDestroysIdleObjectsOnly) {
    ObjectPool<Token> pool(3, 3, true, Tokens());
    Token* lent = pool.GetObject();
    g_calls.clear();
    pool.DestroyPool();
    // Each idle token is told and then deleted before the next one is touched. The lent t0 does
    // not appear.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t1.ReturnToPool", "t1.deleted", "t2.ReturnToPool", "t2.deleted"}));
    EXPECT_EQ(pool.IdleCount(), 0);
    EXPECT_EQ(lent->id, "t0");
    delete lent;
}

TEST_F(ObjectPoolTest, FactoryThatMakesNothingIsAnErrorNotACrash) {
    // Filling one place up front calls the factory inside the constructor, so the error comes from
    // construction.
    EXPECT_THROW(ObjectPool<Token>(1, 1, true, [] { return static_cast<Token*>(nullptr); }), std::runtime_error);
    // With nothing to make up front, a null factory goes unnoticed until the first loan needs it.
    ObjectPool<Token> pool(0, 0, true, nullptr);
    EXPECT_THROW(pool.GetObject(), std::runtime_error);
    EXPECT_THROW(pool.ReturnObject(nullptr), std::invalid_argument);
}

// --- the manager ----------------------------------------------------------------------------

TEST_F(ObjectPoolTest, ManagerMakesADefaultFlexiblePoolOnFirstUseOfAKey) {
    auto& manager = ObjectPoolManager::Instance();
    Token* first = manager.GetObject<Token>("FirstUse", Tokens());
    // The first request fills the whole default pool and then lends from it. With nine left idle
    // after one loan, the default size is ten.
    EXPECT_EQ(_made, ObjectPoolManager::DefaultPoolSize);
    EXPECT_EQ(first->id, "t0");
    EXPECT_EQ(manager.GetAllObjects<Token>("FirstUse").size(), 9u);

    // Flexible: it grows past MaxPoolSize when lent objects come back.
    std::vector<Token*> lent{first};
    // Nine of these loans use up the idle tokens and the other three are newly made. With the
    // first one, 13 tokens come back.
    for (int i = 0; i < 12; ++i) lent.push_back(manager.GetObject<Token>("FirstUse", Tokens()));
    for (Token* t : lent) manager.ReturnObject("FirstUse", t);
    EXPECT_EQ(manager.GetAllObjects<Token>("FirstUse").size(), 13u);
    manager.DestroyPool<Token>("FirstUse");
}

TEST_F(ObjectPoolTest, ManagerCreatePoolReplacesAndDestroyPoolForgetsTheKey) {
    auto& manager = ObjectPoolManager::Instance();
    manager.CreatePool<Token>("Replace", 2, 2, false, Tokens());
    manager.CreatePool<Token>("Replace", 1, 1, false, Tokens());
    // One idle token, not two or three: the second pool took the place of the first and was not
    // merged with it.
    EXPECT_EQ(manager.GetAllObjects<Token>("Replace").size(), 1u);
    manager.DestroyPool<Token>("Replace");
    EXPECT_FALSE(manager.HasPool("Replace"));
}

TEST_F(ObjectPoolTest, ManagerRefusesMissingKeysAndOtherTypesWithTheFixedMessages) {
    auto& manager = ObjectPoolManager::Instance();
    manager.CreatePool<Token>("Typed", 2, 2, true, Tokens());
    // Lives on the stack, so the calls below have to throw before a pool keeps or deletes it.
    OtherToken other;
    const std::string missing = "Pool with key 'Nowhere' does not exist or is of a different type.";
    const std::string wrong = "Pool with key 'Typed' does not exist or is of a different type.";
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"return to missing", [&] { manager.ReturnObject<OtherToken>("Nowhere", &other); }, missing},
        {"list missing", [&] { manager.GetAllObjects<OtherToken>("Nowhere"); }, missing},
        {"destroy missing", [&] { manager.DestroyPool<OtherToken>("Nowhere"); }, missing},
        {"return wrong type", [&] { manager.ReturnObject<OtherToken>("Typed", &other); }, wrong},
        {"list wrong type", [&] { manager.GetAllObjects<OtherToken>("Typed"); }, wrong},
        {"destroy wrong type", [&] { manager.DestroyPool<OtherToken>("Typed"); }, wrong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Reached only when the call did not throw. EXPECT_THROW would cover that but could
            // not compare the message.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    try {
        manager.GetObject<OtherToken>("Typed", [] { return new OtherToken(); });
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The pool with key 'Typed' does not match the requested type.");
    }
    // Nothing changed: the pool is still there with its idle objects, and no key was added.
    EXPECT_EQ(manager.GetAllObjects<Token>("Typed").size(), 2u);
    EXPECT_FALSE(manager.HasPool("Nowhere"));
    manager.DestroyPool<Token>("Typed");
}

}  // namespace

/*
 * Builds small scenes in a fresh World, drives them with RunFrame, SetActive, Destroy or
 * LoadScene, and checks which callbacks came and in what order. Test components and systems append
 * "id.Callback" lines to one shared list, g_calls, which the tests compare as a whole, so an extra
 * call fails just as a missing one does. Tests often clear the list halfway, to look only at what
 * the next step causes. The last part leaves the callbacks and checks transform parenting and the
 * number of fixed steps a frame takes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/EngineSystem.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"

using namespace Engine;

namespace {

// Shared by the tests of this file and not tied to a world, so entries would carry over from one
// test to the next if the fixture's SetUp did not clear it.
std::vector<std::string> g_calls;

// Writes down its lifecycle callbacks under its id, so that several of them in one scene can be
// told apart in g_calls.
class Recorder : public Component {
public:
    explicit Recorder(std::string id = "r") : _id(std::move(id)) {}
    void Awake() override { g_calls.push_back(_id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(_id + ".OnEnable"); }
    void Start() override { g_calls.push_back(_id + ".Start"); }
    void Update() override { g_calls.push_back(_id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(_id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(_id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(_id + ".OnDestroy"); }

private:
    std::string _id;
};

// Not derived from Component, so a lookup by this type has to get from a component to its other
// base.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() const = 0;
};
class Greeter : public Component, public IGreeter {
public:
    int Greet() const override { return 7; }
};

// The world is declared first because the two references below are initialised from it, and
// members are built in the order they are declared.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    World world;
    SceneManager& scenes = world.Scenes();
    GameLoop& loop = world.Loop();
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtOnceStartBeforeFirstUpdate) {
    GameObject* go = scenes.CreateGameObject("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    loop.RunFrame(1.f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectIsNotWokenOrUpdatedUntilActivated) {
    GameObject* parent = scenes.CreateGameObject("P");
    GameObject* child = scenes.CreateGameObject("C", parent->Transform());
    // Switched off before the child gets its component: that is what holds Awake back, since in an
    // active object it comes within AddComponent. The child itself is never switched off; the
    // inactive parent is enough.
    parent->SetActive(false);
    child->AddComponent<Recorder>();
    loop.RunFrame(1.f / 60);
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    // No frame has run since the activation, so Awake and OnEnable come from within SetActive.
    // Start is still owed and would come with a frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(LifecycleTest, StartComesOnceJustBeforeTheFirstUpdateEvenAfterBeingSwitchedOffFirst) {
    GameObject* go = scenes.CreateGameObject("A");
    auto* r = go->AddComponent<Recorder>();
    go->SetActive(false);  // before it ever started
    loop.RunFrame(1.f / 60);
    // Drops Awake, OnEnable and OnDisable from the setup. Awake is not repeated by the activation
    // below, while Start, which the frame spent switched off did not use up, still comes.
    g_calls.clear();
    go->SetActive(true);
    loop.RunFrame(1.f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
    g_calls.clear();
    // Off and on between two frames: both callbacks come at once, and the next frame goes straight
    // to Update because Start was already given.
    r->SetEnabled(false);
    r->SetEnabled(true);
    loop.RunFrame(1.f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"}));
}

// Made in another's Start: it starts before the same frame's Update, and updates in it.
class Maker : public Component {
public:
    void Start() override { GameObject()->SceneManager()->CreateGameObject("Made")->AddComponent<Recorder>("m"); }
};

TEST_F(LifecycleTest, AComponentMadeInAStartStartsBeforeThatFramesUpdate) {
    // Maker writes nothing to g_calls, so the list holds only the component it makes.
    scenes.CreateGameObject("Maker")->AddComponent<Maker>();
    loop.RunFrame(1.f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"m.Awake", "m.OnEnable", "m.Start", "m.Update", "m.LateUpdate"}));
}

// A system that takes itself out of the loop is not called again; one added mid-frame joins
// from the next frame.
class Phases : public EngineSystem {
public:
    explicit Phases(std::string id) : _id(std::move(id)) {}
    void OnInput() override { Note("Input"); }
    void OnAdvance(float) override { Note("Advance"); }
    // Run by Note in the next Input phase, then dropped.
    std::function<void()> onInput;

private:
    void Note(const char* phase) {
        g_calls.push_back(_id + "." + phase);
        // The exchange empties the member before the call, so the action runs once even though the
        // test drives two frames, and the function being run is held by a temporary instead of the
        // member.
        if (std::string(phase) == "Input" && onInput) std::exchange(onInput, nullptr)();
    }
    std::string _id;
};

// Systems are called in rising order of the number given to AddSystem: 99, 100, 101, 102. The
// change is made from inside the call at 100, so one leaver has had its turn in this phase and the
// other has not, while the joiner at 98 sorts before the place already reached.
TEST_F(LifecycleTest, SystemsLeavingOrJoiningDuringAFrameDoSoBetweenFrames) {
    Phases early("e"), a("a"), b("b"), last("z"), c("c");
    loop.AddSystem(&early, 99);
    loop.AddSystem(&a, 100);
    loop.AddSystem(&b, 101);
    loop.AddSystem(&last, 102);
    a.onInput = [&] {
        loop.RemoveSystem(&early);  // already called this phase
        loop.RemoveSystem(&b);      // not yet
        loop.AddSystem(&c, 98);
    };
    loop.RunFrame(1.f / 60);
    // Removal counts at once: early had its Input but gets no Advance, and b gets neither. The
    // joiner c is missing from the whole frame, even from Advance, which had not begun when it was
    // added.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"e.Input", "a.Input", "z.Input", "a.Advance", "z.Advance"}));
    g_calls.clear();
    loop.RunFrame(1.f / 60);
    // With its number 98, c now goes first in both phases, although it was added last.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"c.Input", "a.Input", "z.Input", "c.Advance", "a.Advance", "z.Advance"}));
    // The systems are locals and go before the fixture's world does, so the loop has to let go of
    // their addresses here. The other two, early and b, were removed during the first frame.
    for (Phases* s : {&a, &last, &c}) loop.RemoveSystem(s);
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndTakesTheSubtree) {
    GameObject* parent = scenes.CreateGameObject("P");
    parent->AddComponent<Recorder>("p");
    GameObject* child = scenes.CreateGameObject("C", parent->Transform());
    auto* childRec = child->AddComponent<Recorder>("c");
    // Watches the child's component while only the parent is destroyed, so it also shows that the
    // subtree goes along.
    Ref<Recorder> ref(childRec);
    loop.RunFrame(1.f / 60);
    g_calls.clear();
    scenes.Destroy(parent);
    EXPECT_TRUE(ref);  // still there until the frame ends
    // Called directly and not through RunFrame, so that no Update lands in g_calls between the
    // clear and the check.
    scenes.EndOfFrame();
    EXPECT_FALSE(ref);
    // The whole subtree is disabled before the first OnDestroy, parent ahead of child in both
    // rounds, so no OnDestroy here runs while another part of the tree is still enabled.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(scenes.LiveObjectCount(), 0u);
}

TEST_F(LifecycleTest, ConstructionScopeWakesOnlyAfterTheTreeIsBuilt) {
    FunctionPrefab prefab("Tree", [](SceneManager& s, Transform* parent) {
        GameObject* root = s.CreateGameObject("Root", parent);
        root->AddComponent<Recorder>("root");
        // A marker between the two objects: outside a prefab AddComponent wakes a component at
        // once, so "root.Awake" would stand before this entry if Instantiate did not hold the
        // waking back.
        g_calls.push_back("built root");
        GameObject* leaf = s.CreateGameObject("Leaf", root->Transform());
        leaf->AddComponent<Recorder>("leaf");
        return root;
    });
    GameObject* go = scenes.Instantiate(prefab, Vector3{2, 3, 0}, Quaternion::Euler(0, 0, 90));
    // After the build the objects wake one by one, parent first, each with Awake and then
    // OnEnable, before Instantiate returns.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"built root", "root.Awake", "root.OnEnable", "leaf.Awake", "leaf.OnEnable"}));
    EXPECT_EQ(go->Transform()->Position(), (Vector3{2, 3, 0}));
    EXPECT_NE(go->Transform()->Find("Leaf"), nullptr);
}

// The only Greeter sits on the middle object, so the search from the root has to go down and the
// one from the leaf has to go up.
TEST_F(LifecycleTest, LookupsFindInterfacesInChildrenAndParents) {
    GameObject* root = scenes.CreateGameObject("Root");
    GameObject* mid = scenes.CreateGameObject("Mid", root->Transform());
    GameObject* leaf = scenes.CreateGameObject("Leaf", mid->Transform());
    mid->AddComponent<Greeter>();
    EXPECT_EQ(root->GetComponentInChildren<IGreeter>()->Greet(), 7);
    EXPECT_NE(leaf->GetComponentInParent<IGreeter>(), nullptr);
    // GetComponent looks at the object itself and not below it, unlike the call two lines up.
    EXPECT_EQ(root->GetComponent<IGreeter>(), nullptr);
    EXPECT_NE(scenes.FindObjectOfType<IGreeter>(), nullptr);
    mid->SetActive(false);
    // An inactive object is passed over by default; passing true, as below, takes it in.
    EXPECT_EQ(root->GetComponentInChildren<IGreeter>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<IGreeter>(true), nullptr);
}

// A component woken by an activation may switch other objects on itself; the outer
// activation still reaches every object and component of its own subtree.
class SwitchesOnWhenEnabled : public Component {
public:
    Engine::GameObject* other = nullptr;
    void OnEnable() override {
        g_calls.push_back("switch.OnEnable");
        if (other) other->SetActive(true);
    }
};

// The nested activation runs to its end inside switch.OnEnable: the four inner objects wake first,
// then the outer one goes on with the second component of First and with Second. The switcher has
// no Awake entry because it does not override Awake.
TEST_F(LifecycleTest, AnActivationStartedByOnEnableLeavesTheOuterOneWhole) {
    GameObject* outer = scenes.CreateGameObject("Outer");
    outer->SetActive(false);
    GameObject* first = scenes.CreateGameObject("First", outer->Transform());
    auto* switcher = first->AddComponent<SwitchesOnWhenEnabled>();
    first->AddComponent<Recorder>("first");
    scenes.CreateGameObject("Second", outer->Transform())->AddComponent<Recorder>("second");
    GameObject* inner = scenes.CreateGameObject("Inner");
    inner->SetActive(false);
    inner->AddComponent<Recorder>("inner");
    // More objects than the outer subtree has, so scratch shared carelessly would be overwritten.
    for (const char* child : {"innerA", "innerB", "innerC"})
        scenes.CreateGameObject(child, inner->Transform())->AddComponent<Recorder>(child);
    // Set only now, since inner did not exist when the switcher was added. The switcher could not
    // have missed it: under an inactive parent its OnEnable has not come yet.
    switcher->other = inner;
    g_calls.clear();

    outer->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"switch.OnEnable", "inner.Awake", "inner.OnEnable", "innerA.Awake",
                                                 "innerA.OnEnable", "innerB.Awake", "innerB.OnEnable", "innerC.Awake",
                                                 "innerC.OnEnable", "first.Awake", "first.OnEnable", "second.Awake",
                                                 "second.OnEnable"}));
}

TEST_F(LifecycleTest, LoadSceneKeepsDontDestroyOnLoadObjects) {
    scenes.RegisterScene(0, "First",
                         [](SceneManager& s) { s.CreateGameObject("FromFirst")->AddComponent<Recorder>("f"); });
    scenes.RegisterScene(1, "Second", [](SceneManager& s) { s.CreateGameObject("FromSecond"); });
    scenes.LoadScene(0);
    GameObject* keeper = scenes.CreateGameObject("Keeper");
    scenes.DontDestroyOnLoad(keeper);
    scenes.LoadScene(1);
    // No frame is run after LoadScene, so the old scene's objects must be out of reach of Find as
    // soon as the call returns.
    EXPECT_EQ(scenes.Find("FromFirst"), nullptr);
    EXPECT_NE(scenes.Find("FromSecond"), nullptr);
    EXPECT_NE(scenes.Find("Keeper"), nullptr);
    EXPECT_EQ(scenes.ActiveScene().BuildIndex(), 1);
}

// The flag chooses what survives the new parent. With true, a stays at (11, 0) in the world. With
// false, b keeps its local (1, 0), which the parent's turn and position bring to (10, 1).
TEST(TransformTest, SetParentKeepsOrResetsWorldPosition) {
    World world;
    SceneManager& scenes = world.Scenes();
    GameObject* parent = scenes.CreateGameObject("P");
    parent->Transform()->SetPosition({10, 0, 0});
    parent->Transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    GameObject* a = scenes.CreateGameObject("A");
    a->Transform()->SetPosition({11, 0, 0});
    a->Transform()->SetParent(parent->Transform(), true);
    EXPECT_NEAR(a->Transform()->Position().x, 11, 1e-4);
    EXPECT_NEAR(a->Transform()->Position().y, 0, 1e-4);
    GameObject* b = scenes.CreateGameObject("B");
    b->Transform()->SetLocalPosition({1, 0, 0});
    b->Transform()->SetParent(parent->Transform(), false);
    EXPECT_NEAR(b->Transform()->Position().x, 10, 1e-4);  // (1,0) turned by 90 degrees
    EXPECT_NEAR(b->Transform()->Position().y, 1, 1e-4);
    // rotation composes: parent 90 + local 30 reads back as 120
    b->Transform()->SetLocalRotation(Quaternion::Euler(0, 0, 30));
    EXPECT_NEAR(b->Transform()->Rotation().EulerAngles().z, 120, 1e-4);
}

// Fixed steps per frame for a sequence of frame deltas (step 0.02 s, cap 0.25 s a frame).
struct FixedStepCase {
    // One entry of steps belongs to each entry of deltas. The count depends on what earlier frames
    // left over, so the order matters.
    std::vector<float> deltas;
    std::vector<int> steps;
    float timeScale;
};

class FixedStepTest : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedStepTest, CountsStepsFromTheAccumulator) {
    World world;
    // Set after the world is built because the clock it changes belongs to the current world. A
    // new world for each case also starts with an empty accumulator.
    Time::SetTimeScale(GetParam().timeScale);
    GameLoop& loop = world.Loop();
    std::vector<int> got;
    for (float d : GetParam().deltas) {
        loop.RunFrame(d);
        got.push_back(loop.FixedStepsLastFrame());
    }
    EXPECT_EQ(got, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTest,
                         ::testing::Values(FixedStepCase{{0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}, 1.f},
                                           FixedStepCase{{0.05f, 0.05f}, {2, 3}, 1.f},
                                           FixedStepCase{{1.f / 60, 1.f / 60, 1.f / 60}, {0, 1, 1}, 1.f},
                                           FixedStepCase{{5.f}, {12}, 1.f},  // one slow frame is capped
                                           FixedStepCase{{0.04f, 0.04f}, {1, 1}, 0.5f},
                                           FixedStepCase{{0.1f, 0.1f}, {0, 0}, 0.f}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace

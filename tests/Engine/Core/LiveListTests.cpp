// The update phases and the engine systems step only live components (enabled, in an active
// object), in creation order, and only those with work; what changes while a list is walked
// applies when the walk ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"

using namespace Engine;

namespace {

std::vector<std::string> g_log;

// Updates and says so; `act` runs in its Update (once, then it is cleared).
class Stepper : public Component {
public:
    explicit Stepper(std::string id) : id(std::move(id)) {}
    void Update() override {
        g_log.push_back(id);
        if (auto a = std::exchange(act, nullptr)) a();
    }
    std::string id;
    std::function<void()> act;
};

// Has no per-frame work.
class Quiet : public Component {};

struct IMarked {
    virtual ~IMarked() = default;
    virtual int Mark() const = 0;
};
class Marked : public Component, public IMarked {
public:
    explicit Marked(int m) : _m(m) {}
    int Mark() const override { return _m; }

private:
    int _m;
};

class LiveListTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    Stepper* Make(const std::string& id) { return scenes.CreateGameObject(id)->AddComponent<Stepper>(id); }
    std::vector<std::string> Frame() {
        g_log.clear();
        loop.RunFrame(1.f / 60);
        return g_log;
    }
    std::vector<int> Marks() {
        std::vector<int> out;
        scenes.Live<IMarked>().ForEach([&out](IMarked* m) { out.push_back(m->Mark()); });
        return out;
    }
    World world;
    SceneManager& scenes = world.Scenes();
    GameLoop& loop = world.Loop();
};

TEST_F(LiveListTest, APhaseStepsOnlyTheTypesThatOverrideIt) {
    for (int i = 0; i < 200; ++i) scenes.CreateGameObject("Tree")->AddComponent<Quiet>();
    Stepper* a = Make("a");
    Make("b");
    loop.RunFrame(0.02f);  // one fixed step too: the quiet ones are asked once in each phase
    EXPECT_EQ(scenes.UpdateCount(), 2u);
    EXPECT_EQ(scenes.FixedUpdateCount(), 0u);
    EXPECT_EQ(scenes.LateUpdateCount(), 0u);
    // A quiet one made now has started by the time `a` updates: its type is known, so it is
    // not even asked.
    scenes.CreateGameObject("Bush")->AddComponent<Quiet>();
    size_t midFrame = 0;
    a->act = [&] { midFrame = scenes.UpdateCount(); };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(midFrame, 2u);
}

TEST_F(LiveListTest, ChangesDuringAPhaseApplyAfterItAndOrderStaysCreationOrder) {
    Stepper* a = Make("a");
    Stepper* b = Make("b");
    Stepper* c = Make("c");
    Frame();

    a->act = [&] { b->SetEnabled(false); };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "c"})) << "switched off before its turn: skipped";
    c->act = [&] { b->SetEnabled(true); };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "c"})) << "switched on during the phase: next frame";
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b", "c"})) << "back in its creation place";

    a->GameObject()->SetActive(false);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"b", "c"}));
    a->GameObject()->SetActive(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b", "c"}));

    a->act = [&] { Destroy(c); };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b"})) << "asked to be destroyed: no more steps";
    b->act = [&] { Make("d"); };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b", "d"}));
}

TEST_F(LiveListTest, AKindListsItsLiveComponentsInCreationOrderFromWhenItIsFirstAskedFor) {
    auto* one = scenes.CreateGameObject("1")->AddComponent<Marked>(1);
    scenes.CreateGameObject("q")->AddComponent<Quiet>();
    auto* two = scenes.CreateGameObject("2")->AddComponent<Marked>(2);
    EXPECT_EQ(Marks(), (std::vector<int>{1, 2})) << "asked late, it finds the live ones";

    GameObject* parent = scenes.CreateGameObject("Parent");
    auto* three = scenes.CreateGameObject("3", parent->Transform())->AddComponent<Marked>(3);
    EXPECT_EQ(Marks(), (std::vector<int>{1, 2, 3}));
    parent->SetActive(false);
    one->SetEnabled(false);
    EXPECT_EQ(Marks(), (std::vector<int>{2}));
    one->SetEnabled(true);
    parent->SetActive(true);
    Destroy(two);
    EXPECT_EQ(Marks(), (std::vector<int>{1, 3}));

    // Leaving during a walk skips what is left; joining waits for the walk to end.
    std::vector<int> seen;
    scenes.Live<IMarked>().ForEach([&](IMarked* m) {
        seen.push_back(m->Mark());
        if (m->Mark() == 1) {
            three->SetEnabled(false);
            scenes.CreateGameObject("4")->AddComponent<Marked>(4);
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(Marks(), (std::vector<int>{1, 4}));

    // Off and on again during a walk: the walk goes on past it, and it keeps its place.
    seen.clear();
    scenes.Live<IMarked>().ForEach([&](IMarked* m) {
        seen.push_back(m->Mark());
        if (m->Mark() == 1) {
            one->SetEnabled(false);
            one->SetEnabled(true);
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 4}));
    EXPECT_EQ(Marks(), (std::vector<int>{1, 4}));
}

TEST_F(LiveListTest, TheMainCameraIsTheFirstLiveOne) {
    auto* first = scenes.CreateGameObject("Cam1")->AddComponent<Camera>();
    auto* second = scenes.CreateGameObject("Cam2")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    second->GameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), first);
}

}  // namespace

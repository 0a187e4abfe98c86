/*
 * Drives an Animator through small JSON controllers and checks its states, parameters, events,
 * curves and sprite frames. Build turns the JSON into a controller, Make puts it on a new object
 * in the fixture's world, and the tests then move time by hand with Advance or Step, except for
 * the last one, which goes through the game loop. Receiver and FakeSprite are components that
 * record what the animator sends to its object. Many expectations depend on exact sums of time
 * steps, so a change to a clip length or a step size usually means working the numbers out again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationTargets.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorControllerLibrary.h"
#include "Engine/Animation/AnimatorControllerLoader.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"

using namespace Engine;
using nlohmann::json;

namespace {

// Loads a controller that is meant to be valid. Errors are reported with EXPECT because the fatal
// ASSERT macros cannot be used in a function that returns a value. The name "test" given here
// turns up in the warning that NoControllerAndUnknownNamesAreQuiet looks for.
AnimatorControllerPtr Build(const char* text) {
    std::vector<std::string> errors;
    auto c = AnimatorControllerLoader::Load(json::parse(text), "test.json", "test", errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    return c;
}

// Idle <-> Run on bools, a one-shot Hit from any state on a trigger that returns on exit time,
// and a one-shot Die that stays.
const char* kCreature = R"({
  "parameters": [{"name": "Idle", "type": "bool", "default": true}, {"name": "Run", "type": "bool"},
                 {"name": "Hit", "type": "trigger"}, {"name": "Die", "type": "trigger"}],
  "states": [
    {"name": "Idle", "tag": "Calm", "clip": {"length": 1.0}},
    {"name": "Run", "clip": {"length": 0.5}},
    {"name": "Hit", "loop": false, "tag": "Hurt", "clip": {"length": 0.25}},
    {"name": "Die", "loop": false, "clip": {"length": 0.5}}
  ],
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": ["Run", "!Idle"]},
    {"from": "Run", "to": "Idle", "conditions": ["Idle"]},
    {"from": "AnyState", "to": "Hit", "conditions": ["Hit"]},
    {"from": "Hit", "to": "Idle", "exitTime": 1.0},
    {"from": "AnyState", "to": "Die", "conditions": ["Die"]}
  ]})";

// Records event names in the order they arrive and can run a test's own code from inside the
// event.
class Receiver : public Component, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(const std::string& name) override {
        // The name is stored before the callback runs, so a handler that looks at names already
        // finds its own event there.
        names.push_back(name);
        if (onEvent) onEvent();
    }
    std::vector<std::string> names;
    // Optional; while it is empty, events are just recorded.
    std::function<void()> onEvent;
};

// Keeps a list of the sprite names it is given, repeats included, so a needless second call with
// the same frame would show up in shown.
class FakeSprite : public Component, public ISpriteTarget {
public:
    void SetAnimatedSprite(const std::string& n) override { shown.push_back(n); }
    Color GetAnimatedColor() const override { return color; }
    void SetAnimatedColor(Color c) override { color = c; }
    std::vector<std::string> shown;
    Color color;
};

class AnimatorTest : public ::testing::Test {
protected:
    // Each call makes a separate object, so one test can hold several animators in the same world.
    Animator* Make(const char* controllerJson) {
        GameObject* go = scenes.CreateGameObject("Thing");
        auto* a = go->AddComponent<Animator>();
        a->SetController(Build(controllerJson));
        return a;
    }
    // Advances in whole steps of dt until seconds is covered. The small margin stops rounding in t
    // from adding a step: 0.3 in steps of 0.1 is three steps, not four. The last step is not
    // shortened, so 0.1 in steps of 0.04 would move time by 0.12.
    static void Step(Animator* a, float seconds, float dt = 1.f / 60) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) a->Advance(dt);
    }
    World world;
    // Has to stay below world, since members are initialised in the order they are declared.
    SceneManager& scenes = world.Scenes();
};

TEST_F(AnimatorTest, BoolConditionsMoveBetweenStatesBothWays) {
    Animator* a = Make(kCreature);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a->SetBool("Run", true);
    a->Advance(0.01f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "Idle still true blocks the move";
    // Parameters can be set by hash as well as by name, and both must reach the same value.
    a->SetBool(Animator::StringToHash("Idle"), false);
    a->Advance(0.01f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    // The step that takes a transition leaves the new state at time 0; the 0.01 s is not carried
    // into Run.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
    a->SetBool("Idle", true);
    a->Advance(0.01f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Unlike a trigger, a bool is not used up by a transition. Run stays true, and it is Idle
    // being true that keeps the animator from going back.
    EXPECT_TRUE(a->GetBool("Run"));
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionAndExitTimeReturns) {
    Animator* a = Make(kCreature);
    a->SetTrigger("Hit");
    a->Advance(0.01f);
    auto info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Hit"));
    EXPECT_TRUE(info.IsTag("Hurt"));
    EXPECT_FALSE(a->GetBool("Hit")) << "the transition uses the trigger up";
    a->Advance(0.01f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Hit")) << "no self transition from any state by default";
    // Hit is now at 0.01 + 0.2 = 0.21 s of its 0.25 s, a normalized time of 0.84. The next 0.1 s
    // takes it past the exit time of 1.
    Step(a, 0.2f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Hit")) << "exit time not reached yet";
    Step(a, 0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, TriggerWithoutAUsableTransitionStaysSetUntilReset) {
    const char* text = R"({"parameters": [{"name": "Go", "type": "trigger"}],
      "states": [{"name": "A", "loop": false, "clip": {"length": 1}}, {"name": "B", "clip": {}}],
      "transitions": [{"from": "A", "to": "B", "conditions": ["Go"], "exitTime": 0.5}]})";
    Animator* a = Make(text);
    a->SetTrigger("Go");
    // This gets to 0.25 of a one second clip, short of the 0.5 exit time, so the trigger alone
    // cannot move the state and must not be used up.
    Step(a, 0.25f, 0.05f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_TRUE(a->GetBool("Go"));
    a->ResetTrigger("Go");
    // Time runs well past the exit time, but with the trigger reset the condition fails and A
    // stays.
    Step(a, 1.f, 0.05f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
    a->SetTrigger("Go");
    // One step is enough now: A does not loop, so its time is still beyond 0.5 when the trigger is
    // set again.
    a->Advance(0.05f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
}

TEST_F(AnimatorTest, OneShotStateKeepsCountingPastOneAndTagIsReadable) {
    const char* text = R"({"states": [{"name": "Pop", "tag": "PopUp", "loop": false, "clip": {"length": 0.5}}]})";
    Animator* a = Make(text);
    Step(a, 0.25f, 0.05f);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // 0.75 s in a 0.5 s clip is a normalized time of about 1.5, so the value must not stop at 1.
    // Callers can use 1 or more to tell that a one-shot has finished.
    Step(a, 0.5f, 0.05f);
    auto info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_GE(info.normalizedTime, 1.f);
    EXPECT_TRUE(info.IsTag("PopUp"));
    EXPECT_FALSE(info.IsTag("Other"));
    // The controller has a single layer, 0; asking for another gives an info marked as not valid
    // instead of failing.
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(1).valid);
}

TEST_F(AnimatorTest, EventsFireOncePerPassWhateverTheStepSize) {
    const char* text = R"({"states": [{"name": "Loop", "clip": {"length": 0.4,
      "events": [{"time": 0, "name": "start"}, {"time": 0.5, "name": "mid"}, {"time": 1, "name": "end"}]}}]})";
    struct Case {
        float dt;
    };
    // The steps run from much shorter than the clip to 1.3 s, which crosses three wraps in a
    // single call and must still fire the events of each pass.
    for (Case c : {Case{1.f / 60}, Case{0.1f}, Case{0.2f}, Case{0.4f}, Case{1.3f}}) {
        SCOPED_TRACE(c.dt);
        Animator* a = Make(text);
        auto* r = a->GameObject()->AddComponent<Receiver>();
        // The last step is cut to what is left, so the total is 1.3 s for every dt. With 0.2 that
        // is six full steps and one of 0.1. The 1e-5 limit drops rounding crumbs.
        for (float left = 1.3f; left > 1e-5f; left -= c.dt) a->Advance(std::min(c.dt, left));
        // 3.25 passes of 0.4 s: start at entry and at each wrap, mid and end in each full pass.
        auto count = [&](const char* n) { return std::count(r->names.begin(), r->names.end(), n); };
        EXPECT_EQ(count("mid"), 3);
        EXPECT_EQ(count("end"), 3);
        EXPECT_EQ(count("start"), 4) << "entry plus the wraps into passes 2, 3 and 4";
    }
}

TEST_F(AnimatorTest, EventAtTheEndOfAOneShotFiresOnceAndMayDisableTheObject) {
    const char* text = R"({"parameters": [{"name": "Disable", "type": "trigger"}],
      "states": [{"name": "Open", "clip": {}},
                 {"name": "Close", "loop": false, "clip": {"length": 0.3, "events": [{"time": 1, "name": "closed"}]}}],
      "transitions": [{"from": "AnyState", "to": "Close", "conditions": ["Disable"]}]})";
    Animator* a = Make(text);
    auto* r = a->GameObject()->AddComponent<Receiver>();
    // The handler switches off the object whose animator is in the middle of sending the event, so
    // sending has to survive that.
    r->onEvent = [&] { a->GameObject()->SetActive(false); };
    a->SetTrigger("Disable");
    // This step only enters Close at time 0, so the three steps of 0.1 that follow cover its whole
    // 0.3 s.
    a->Advance(0.01f);
    Step(a, 0.3f, 0.1f);  // reaches exactly 1 on the last step
    EXPECT_EQ(r->names, std::vector<std::string>{"closed"});
    a->GameObject()->SetActive(true);
    // Another second on the active object must not send the end event again.
    Step(a, 1.f, 0.1f);
    EXPECT_EQ(r->names.size(), 1u);
}

// Every receiver on the object hears each event once, from the list as it was when the event
// fired: one added by a handler hears the next event, and a handler that steps its own animator
// again (its events fire inside the first) leaves the outer round whole.
TEST_F(AnimatorTest, ReceiversAddedOrReenteringDuringAnEventEachHearItOnce) {
    const char* text = R"({"states": [{"name": "Loop", "clip": {"length": 1.0,
      "events": [{"time": 0.25, "name": "a"}, {"time": 0.75, "name": "b"}]}}]})";
    Animator* anim = Make(text);
    GameObject* go = anim->GameObject();
    auto* first = go->AddComponent<Receiver>();
    auto* second = go->AddComponent<Receiver>();
    Receiver* late = nullptr;
    first->onEvent = [&] {
        // True for the first event alone. The inner Advance calls this handler again with two
        // names stored, so it neither adds another receiver nor steps again.
        if (first->names.size() == 1) {
            late = go->AddComponent<Receiver>();
            anim->Advance(0.5f);  // on to 0.8: "b" fires inside "a"
        }
    };
    // Passes "a" at 0.25. The order is then: first hears a, the inner step sends b to first,
    // second and late, and the outer round goes on to give a to second.
    anim->Advance(0.3f);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(first->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(second->names, (std::vector<std::string>{"b", "a"})) << "the inner round reaches it first";
    EXPECT_EQ(late->names, std::vector<std::string>{"b"}) << "added during a, it hears b only";
}

TEST_F(AnimatorTest, CurvesDriveAChildAndKeepTheMirroredSign) {
    const char* text = R"({"states": [{"name": "Bob", "clip": {"length": 1, "curves": [
      {"target": "Sprite", "property": "scale", "keys": [[0, 1], [0.5, 1.2], [1, 1]]},
      {"target": "Sprite", "property": "positionY", "keys": [[0, 0], [0.5, 0.1], [1, 0]]}]}}]})";
    Animator* a = Make(text);
    // The curves find their target by the name of the child, so this name must match the one in
    // the JSON.
    GameObject* sprite = scenes.CreateGameObject("Sprite", a->Transform());
    sprite->Transform()->SetLocalScale({-1, 1, 1});  // facing left
    a->Advance(0.25f);
    Vector3 s = sprite->Transform()->LocalScale();
    // At 0.25 the animator is halfway between the keys at 0 and 0.5, so scale is 1.1 and positionY
    // is 0.05. The scale curve sets the size but keeps the sign of x, or a character facing left
    // would flip round.
    EXPECT_NEAR(s.x, -1.1f, 1e-5f);
    EXPECT_NEAR(s.y, 1.1f, 1e-5f);
    EXPECT_NEAR(sprite->Transform()->LocalPosition().y, 0.05f, 1e-5f);
}

TEST_F(AnimatorTest, FramesGoToTheSpriteTargetOnlyWhenTheyChange) {
    const char* text = R"({"states": [{"name": "Walk", "clip": {"length": 0.4, "frames": ["a", "b"]}}]})";
    Animator* a = Make(text);
    auto* sprite = a->GameObject()->AddComponent<FakeSprite>();
    Step(a, 0.8f, 0.1f);
    // Two frames share 0.4 s, so each shows for 0.2 s. Eight steps of 0.1 change the frame at 0.2,
    // 0.4, 0.6 and 0.8, giving five calls with the first frame.
    EXPECT_EQ(sprite->shown, (std::vector<std::string>{"a", "b", "a", "b", "a"}));
}

TEST_F(AnimatorTest, NoControllerAndUnknownNamesAreQuiet) {
    LogCapture log;
    GameObject* go = scenes.CreateGameObject("Plain");
    auto* bare = go->AddComponent<Animator>();
    bare->SetBool("Idle", true);
    bare->SetTrigger("Hit");
    bare->Advance(0.1f);
    // With no controller there are no parameters to hold the value, so the earlier SetBool is
    // dropped without a crash.
    EXPECT_FALSE(bare->GetBool("Idle"));
    EXPECT_FALSE(bare->GetCurrentAnimatorStateInfo(0).valid);
    EXPECT_FALSE(bare->GetCurrentAnimatorStateInfo(0).IsTag(""));

    Animator* a = Make(kCreature);
    a->SetBool("Nope", true);
    a->SetBool("Nope", true);
    // The warning carries the hash and not the name. The count is taken before the GetBool below,
    // so it covers the two SetBool calls alone.
    EXPECT_EQ(log.Count("Animator controller \"test\" has no parameter with id " +
                        std::to_string(Animator::StringToHash("Nope"))),
              1u)
        << "warned once, not every frame";
    EXPECT_FALSE(a->GetBool("Nope"));

    auto* missing = scenes.CreateGameObject("M")->AddComponent<Animator>();
    missing->SetControllerName("no_such_controller");
    missing->Advance(0.1f);
    EXPECT_TRUE(log.Contains("Animator on M: no animator controller named \"no_such_controller\""));
}

TEST_F(AnimatorTest, AdvancesInTheFramePhaseAfterLateUpdate) {
    GameLoop& loop = world.Loop();
    Animator* a = Make(R"({"states": [{"name": "S", "loop": false, "clip": {"length": 1}}]})");
    Animator* off = Make(R"({"states": [{"name": "S", "loop": false, "clip": {"length": 1}}]})");
    off->SetEnabled(false);
    // Thirty frames of 1/60 s make 0.5 s, half of the one second clip. The disabled animator gets
    // the same frames and must stay at 0.
    for (int i = 0; i < 30; ++i) loop.RunFrame(1.f / 60);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(off->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
    Destroy(a->GameObject());
    loop.RunFrame(1.f / 60);  // a destroyed animator drops out without harm
}

}  // namespace

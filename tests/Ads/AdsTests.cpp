// The game's advertising hooks against a bridge that records what reaches it: the timed
// advertisement's cadence, the rewarded-video button (a tap asks, only the bridge's answer
// pays), the designers' button hooks and the request shapes of OpenAD.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Ads/AD2AddCoin.h"
#include "Ads/AD30S.h"
#include "Ads/ButtonOpenAD.h"
#include "Ads/OpenAD.h"
#include "Engine/Content/ContentFixture.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/AdBridge.h"
#include "Engine/Platform/DesktopAdBridge.h"
#include "Engine/Platform/HostMessages.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/Storage/TempFolder.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Managers/CurrencyManager.h"
#include "Managers/GameManager.h"
#include "Support/ContentTypes.h"

namespace {

// What a phone bridge would be handed: the tag and the argument, if any.
struct RecordingBridge : Engine::IAdBridge {
    // The two Request overloads stay apart through hasArgument, so a request with an empty
    // argument does not equal one with none. The defaulted comparison lets a test match the whole
    // list of calls at once, which checks order and count as well as content.
    struct Call {
        std::string tag;
        std::string argument;
        bool hasArgument = false;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    void Request(std::string_view tag) override { calls.push_back({std::string(tag), {}, false}); }
    void Request(std::string_view tag, std::string_view argument) override {
        calls.push_back({std::string(tag), std::string(argument), true});
    }
    size_t Count(std::string_view tag) const {
        size_t n = 0;
        // The comparison yields 0 or 1, so the sum is the number of calls whose tag matches
        // exactly.
        for (const Call& c : calls) n += c.tag == tag;
        return n;
    }
};

// Gives each test its own world with a recording bridge in it. The order of the members matters:
// scenes and loop are references into world and must come after it. The bridge is destroyed before
// the world, so TearDown takes it out of the world first.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::AdBridge::Set(world, &bridge); }
    void TearDown() override { Engine::AdBridge::Set(world, nullptr); }

    void Run(float seconds, float dt = 1.f / 60.f) {
        // Adding a half rounds to the nearest whole frame, where plain truncation could lose one
        // to float division: 1.1 s at 1/60 s gives 66 frames. Zero seconds runs no frame at all,
        // which the steps below use to look at the state as it is.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) loop.RunFrame(dt);
    }
    AD30S* Timer(float timerMax = 30.f) {
        auto* t = scenes.CreateGameObject("AD30S")->AddComponent<AD30S>();
        // Set after the component is added but before any frame has run. The timer copies timerMax
        // into its count when it starts, so the value given here is the one it counts from.
        t->timerMax = timerMax;
        return t;
    }
    // A button on a canvas, as the main panel holds it.
    Engine::Button* MakeButton(const std::string& name) {
        // The first button makes the canvas and later ones share it.
        if (!canvas) canvas = scenes.CreateGameObject("Canvas")->AddComponent<Engine::Canvas>()->GameObject();
        Engine::GameObject* go = scenes.CreateGameObject(name, canvas->Transform());
        go->AddComponent<Engine::Image>();
        return go->AddComponent<Engine::Button>();
    }

    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameLoop& loop = world.Loop();
    RecordingBridge bridge;
    Engine::GameObject* canvas = nullptr;
};

// --- the timed advertisement ---------------------------------------------------------------

TEST_F(AdsTest, TimedAdvertisementGoesOutEveryTimerMaxSecondsOfGameTime) {
    Engine::LogCapture log;
    Timer(30.f);
    struct Step {
        float runFor;
        size_t requestsSoFar;
    };
    // Frames of 0.1 s; each check sits clear of a boundary so float sums cannot tip it.
    for (const Step& s : {Step{29.8f, 0}, Step{0.4f, 1}, Step{29.6f, 1}, Step{0.4f, 2}, Step{30.f, 3}}) {
        Run(s.runFor, 0.1f);
        EXPECT_EQ(bridge.Count(AD30S::RequestTag), s.requestsSoFar) << "at " << Engine::Time::Now() << " s";
    }
    EXPECT_EQ(bridge.calls.size(), 3u) << "nothing but the timed request";
    for (const auto& c : bridge.calls) EXPECT_FALSE(c.hasArgument);
    EXPECT_EQ(log.Count("Show30s 播放广告"), 3u);
}

TEST_F(AdsTest, TimedAdvertisementTimerEdges) {
    struct Case {
        const char* name;
        float timerBefore;
        float frame;
        size_t requests;
        float timerAfter;
    };
    const std::vector<Case> cases{
        {"0.2 less 0.5 runs out: one request, the count restarts at 30", 0.2f, 0.5f, 1, 30.f},
        {"a frame longer than the whole timer still sends one", 0.1f, 75.f, 1, 30.f},
        {"landing on exactly 0 is not below 0", 0.5f, 0.5f, 0, 0.f},
        {"an ordinary frame counts down", 10.f, 0.5f, 0, 9.5f},
    };
    for (const Case& c : cases) {
        // Each case has a world of its own. Within one world a second timer gives way to the one
        // already running, as the stage-loading test below shows, so cases sharing a world would
        // disturb each other.
        Engine::World w;
        Engine::Time::SetMaximumDeltaTime(100.f);  // the frames as given, long ones too
        RecordingBridge b;
        Engine::AdBridge::Set(w, &b);
        auto* t = w.Scenes().CreateGameObject("AD30S")->AddComponent<AD30S>();
        // A frame of zero length lets the timer start without taking anything off its count.
        w.Loop().RunFrame(0.f);  // started: timer = timerMax
        ASSERT_FLOAT_EQ(t->timer, 30.f) << c.name;
        // The count can only be set after the start, which would overwrite it with timerMax. The
        // restart does not carry the overshoot: 0.2 - 0.5 = -0.3 sends one request and leaves 30,
        // not 29.7. At 0.1 - 75 the timer is more than two periods late and still sends one.
        t->timer = c.timerBefore;
        w.Loop().RunFrame(c.frame);
        EXPECT_EQ(b.Count(AD30S::RequestTag), c.requests) << c.name;
        EXPECT_FLOAT_EQ(t->timer, c.timerAfter) << c.name;
        // The local bridge is destroyed before the local world, so the world must let go of it
        // first.
        Engine::AdBridge::Set(w, nullptr);
    }
}

TEST_F(AdsTest, TimedAdvertisementStopsWithTheGameClock) {
    Timer(1.f);
    // Five seconds of frames would be several periods of this 1 s timer, but at scale 0 they add
    // no game time.
    Engine::Time::SetTimeScale(0.f);
    Run(5.f);
    EXPECT_EQ(bridge.Count(AD30S::RequestTag), 0u);
    // The scale is set through a static call and not on this test's world, so it is put back to 1
    // here. The 1.1 s that follow are enough for one request and too short for a second.
    Engine::Time::SetTimeScale(1.f);
    Run(1.1f);
    EXPECT_EQ(bridge.Count(AD30S::RequestTag), 1u);
}

TEST_F(AdsTest, TimedAdvertisementOutlivesItsSceneAndALaterStagesTimerLeaves) {
    // Every stage scene brings a timer; only the first keeps running, so the pace stays one
    // request per timerMax however many stages were loaded.
    scenes.RegisterScene(0, "Stage", [](Engine::SceneManager& s) {
        s.CreateGameObject("AD30S")->AddComponent<AD30S>()->timerMax = 10.f;
    });
    scenes.LoadScene(0);
    Run(6.f, 0.1f);
    // If the newcomer had taken over with a fresh 10 s, it would still have 5.7 s to go at the
    // check after 4.3 s, and the count there would be 0. The first timer has run 10.3 s by then
    // and has sent one.
    scenes.LoadScene(0);  // the timer stays, 4 s from its next request; the newcomer leaves
    Run(0.1f, 0.1f);
    EXPECT_EQ(scenes.FindObjectsOfType<AD30S>(true).size(), 1u);
    Run(4.2f, 0.1f);
    EXPECT_EQ(bridge.Count(AD30S::RequestTag), 1u) << "the first timer kept its count through the load";
    // This reaches 30.3 s in all, which is three periods of 10 s. A second timer running since the
    // load would have added its own requests and pushed the count above 3.
    Run(20.f, 0.1f);
    EXPECT_EQ(bridge.Count(AD30S::RequestTag), 3u);
}

// --- the rewarded-video button ----------------------------------------------------------------

class RewardedVideoTest : public AdsTest {
protected:
    // The save folder is set before the GameManager is created, and the stored settings are in the
    // world before the button starts, since the button reads its remaining rest from them at that
    // point. The last frame has zero length, so starting uses up no time.
    void SetUp() override {
        AdsTest::SetUp();
        GameManager::ConfigureSaveFolder(saves.path);
        settings.emplace(saves.path);
        world.SetSettings(&*settings);
        game = scenes.CreateGameObject("GameRoot")->AddComponent<GameManager>();
        std::tie(button, coin, label) = MakeVideoButton("AdButton", 180.f);
        loop.RunFrame(0.f);  // Start: the component takes its button
    }
    // The button with its label, as the main panel holds it; it starts at the next frame.
    std::tuple<Engine::Button*, AD2AddCoin*, Engine::Text*> MakeVideoButton(const std::string& name, float cooldown) {
        // The object's name matters: a tap sends it along as the request's argument, and the
        // host's message finds the button by it.
        Engine::Button* b = MakeButton(name);
        auto* text = scenes.CreateGameObject("Label", b->Transform())->AddComponent<Engine::Text>();
        auto* c = b->GameObject()->AddComponent<AD2AddCoin>();
        // These fields are filled in before the component's first frame, so its start already sees
        // its own cooldown, label and text.
        c->cooldownSeconds = cooldown;
        c->label = text;
        c->readyText = "+200";
        return {b, c, text};
    }
    void TearDown() override {
        AdsTest::TearDown();
        // The folder is a static setting that outlasts the fixture, so it is cleared for the tests
        // that follow.
        GameManager::ConfigureSaveFolder(std::nullopt);
    }
    int Gold() const { return CurrencyManager::Instance().Gold(); }

    StorageTest::TempFolder saves;
    std::optional<Engine::StoredSettings> settings;
    GameManager* game = nullptr;
    Engine::Button* button = nullptr;
    AD2AddCoin* coin = nullptr;
    Engine::Text* label = nullptr;
};

TEST_F(RewardedVideoTest, EachTapAsksForAVideoNamingTheButtonAndPaysNothing) {
    const int before = Gold();
    // Every tap is accepted, because asking does not rest the button. Only a payment does.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(button->Tap());
    const RecordingBridge::Call expected{"Add200Coin", "AdButton", true};
    EXPECT_EQ(bridge.calls, std::vector<RecordingBridge::Call>(3, expected));
    EXPECT_EQ(Gold(), before) << "the gold waits for a watched video";
    EXPECT_EQ(game->SaveRecord().Gold, before);
}

TEST_F(RewardedVideoTest, AddCoinAddsExactlyTwoHundredEachTimeAndKeepsItInTheRecord) {
    const int before = Gold();
    coin->AddCoin();
    EXPECT_EQ(Gold(), before + 200);
    EXPECT_EQ(game->SaveRecord().Gold, before + 200);
    // The second payment arrives while the button is resting from the first and is still added.
    // The rest holds back taps, not AddCoin itself.
    coin->AddCoin();
    EXPECT_EQ(Gold(), before + 400);
    EXPECT_EQ(game->SaveRecord().Gold, before + 400);
}

TEST_F(RewardedVideoTest, TheBridgesMessageToTheButtonPaysAndNothingElseDoes) {
    const int before = Gold();
    EXPECT_FALSE(Engine::SendHostMessage(scenes, "AdButton", "Show30s")) << "only AddCoin is taken";
    EXPECT_FALSE(Engine::SendHostMessage(scenes, "GameRoot", "AddCoin")) << "only on the button";
    EXPECT_EQ(Gold(), before);
    EXPECT_TRUE(Engine::SendHostMessage(scenes, "AdButton", "AddCoin"));
    EXPECT_EQ(Gold(), before + 200);
}

TEST_F(RewardedVideoTest, TheDesktopBridgeRewardsAWatchedVideoOnceThroughTheButton) {
    Engine::AdBridge::Set(world, nullptr);
    // The table pairs the request's tag with the message sent back to the button, and 3 is the
    // length of the video in seconds. The checks fall at 2.5 s (not paid yet), 3.5 s (paid) and
    // 8.5 s (not paid again).
    Engine::DesktopAdBridge desktop(world, {{{AD2AddCoin::RequestTag, AD2AddCoin::RewardMessage}}, 3.f});
    const int before = Gold();
    ASSERT_TRUE(button->Tap());
    Run(2.5f);
    EXPECT_EQ(Gold(), before);
    Run(1.f);
    EXPECT_EQ(Gold(), before + 200);
    Run(5.f);
    EXPECT_EQ(Gold(), before + 200);
    EXPECT_EQ(desktop.Requests().at("Add200Coin"), 1);
}

// After a paid video the button rests: it cannot be pressed and counts the time down.
TEST_F(RewardedVideoTest, APaidVideoRestsTheButtonForItsCooldownAndItsLabelCountsDown) {
    EXPECT_EQ(label->GetText(), "+200");
    ASSERT_TRUE(Engine::SendHostMessage(scenes, "AdButton", "AddCoin"));
    struct Step {
        float runFor;
        const char* shown;
        bool pressable;
    };
    // Frames of 0.1 s; each check sits clear of a whole second.
    for (const Step& step : {Step{0.f, "3:00", false}, Step{0.55f, "3:00", false}, Step{1.f, "2:59", false},
                             Step{118.f, "1:01", false}, Step{60.f, "0:01", false}, Step{0.6f, "+200", true}}) {
        // The label rounds the time left up to a whole second. About 179.5 s left still reads
        // 3:00, about 178.5 s reads 2:59 and about 0.5 s reads 0:01, so a resting button never
        // shows 0:00. The last step passes the end and the ready text returns.
        Run(step.runFor, 0.1f);
        SCOPED_TRACE(step.shown);
        EXPECT_EQ(label->GetText(), step.shown);
        EXPECT_EQ(button->Interactable(), step.pressable);
        if (!step.pressable) {
            // The tap must be refused outright; the empty call list checked after the loop
            // confirms that none of these taps reached the bridge.
            EXPECT_FALSE(button->Tap());
        }
    }
    EXPECT_TRUE(bridge.calls.empty()) << "nothing is asked while it rests";
    ASSERT_TRUE(button->Tap());
    EXPECT_EQ(bridge.Count(AD2AddCoin::RequestTag), 1u);
}

TEST_F(RewardedVideoTest, TheRestIsAsLongAsContentSays) {
    struct Case {
        float cooldown;
        const char* shown;  // just after a paid video
        bool pressable;
    };
    for (const Case& c : {Case{75.f, "1:15", false}, Case{600.f, "10:00", false}, Case{0.f, "+200", true}}) {
        SCOPED_TRACE(c.shown);
        auto [b, video, text] = MakeVideoButton("Video" + std::to_string(c.cooldown), c.cooldown);
        loop.RunFrame(0.f);
        // A payment sets the rest to the button's full cooldown, replacing whatever it took up
        // from the settings when it started. With a cooldown of 0 there is no rest: the label
        // keeps its ready text and the button can be pressed at once.
        video->AddCoin();
        // No frame runs between the payment and this check, so the exact comparison holds.
        EXPECT_EQ(video->CooldownLeft(), c.cooldown);
        EXPECT_EQ(text->GetText(), c.shown);
        EXPECT_EQ(b->Tap(), c.pressable);
    }
}

// The rest left is stored when the game goes to the background (or quits), and a button of
// the next run takes it up, held to its own rest whatever the stored number says.
TEST_F(RewardedVideoTest, ARestGoesOnInTheNextRunWithinTheButtonsOwnRest) {
    coin->AddCoin();
    EXPECT_EQ(settings->GetInt(AD2AddCoin::CooldownSetting), 180) << "stored as it begins";
    // 180 - 30 = 150 s are left, and going to the background is what writes that number down.
    Run(30.f, 0.1f);
    Engine::Application::RaisePause(true);
    Engine::Application::RaisePause(false);
    EXPECT_EQ(settings->GetInt(AD2AddCoin::CooldownSetting), 150);

    struct Case {
        int stored;
        float left;
    };
    for (const Case& c : {Case{150, 150.f}, Case{999999, 180.f}, Case{-40, 0.f}, Case{0, 0.f}}) {
        SCOPED_TRACE(c.stored);
        // Stored before the new button's first frame, because it is read at the start. The value
        // is held between 0 and the button's own 180 s: 999999 becomes 180, and -40 becomes 0,
        // which leaves the button free.
        settings->SetInt(AD2AddCoin::CooldownSetting, c.stored);
        auto [b, next, text] = MakeVideoButton("Next" + std::to_string(c.stored), 180.f);
        loop.RunFrame(0.f);
        EXPECT_EQ(next->CooldownLeft(), c.left);
        EXPECT_EQ(b->Interactable(), c.left == 0.f);
    }
}

TEST_F(RewardedVideoTest, AButtonThatIsGoneNoLongerAsks) {
    // Only the component goes; the button stays and can still be tapped. The frame after it lets
    // the removal take effect, and the tap must then find no listener that still asks.
    scenes.Destroy(coin);
    loop.RunFrame(0.f);
    button->Tap();
    EXPECT_TRUE(bridge.calls.empty());
}

// --- designers' button hooks -------------------------------------------------------------------

TEST_F(AdsTest, ButtonHooksSendTheirRecordsTagForEachOfItsButtons) {
    Engine::Button* more = MakeButton("MoreGames");
    Engine::Button* moreToo = MakeButton("MoreGamesToo");
    Engine::Button* privacy = MakeButton("Privacy");
    Engine::Button* plain = MakeButton("Plain");
    Engine::LogCapture log;
    Engine::GameObject* holder = scenes.CreateGameObject("Hooks");
    {
        // The records are in place before the component wakes, as content puts them.
        Engine::SceneManager::ConstructionScope scope(scenes);
        auto* h = holder->AddComponent<ButtonOpenAD>();
        // The fields are the tag, mask, showBanner and the buttons, in the order the content test
        // below spells them out. The two records carry opposite flags, yet the requests differ in
        // nothing but the tag.
        h->buttons = {Buttons{"ShowMoreGames", true, false, {more, moreToo}},
                      Buttons{"ShowPrivacy", false, true, {privacy}}};
    }
    more->Tap();
    moreToo->Tap();
    privacy->Tap();
    plain->Tap();
    const std::vector<RecordingBridge::Call> expected{
        {"ShowMoreGames", "", false}, {"ShowMoreGames", "", false}, {"ShowPrivacy", "", false}};
    EXPECT_EQ(bridge.calls, expected);
    EXPECT_EQ(log.Count("ShowMoreGames 播放广告"), 0u) << "this request shape is not logged";

    // The buttons belong to the canvas and outlive the holder, so the hook has to take its
    // listeners off them when it goes.
    scenes.Destroy(holder);
    loop.RunFrame(0.f);
    more->Tap();
    EXPECT_EQ(bridge.calls.size(), 3u) << "a hook that is gone sends nothing";
}

TEST(ButtonOpenADContent, RecordsAreReadFromContentWithTheirButtons) {
    ContentFolder folder(std::map<std::string, std::string>{{"templates/Hooks.json", R"({"name": "Hooks",
        "components": [{"type": "Canvas"},
                       {"type": "ButtonOpenAD", "buttons": [
                           {"ysNames": "ShowMoreGames", "mask": true, "showBanner": false, "button": ["A", "B"]}]}],
        "children": [{"name": "A", "components": [{"type": "Image"}, {"type": "Button"}]},
                     {"name": "B", "components": [{"type": "Image"}, {"type": "Button"}]}]})"}});
    Engine::ContentSet set{TestSupport::GameContentTypes()};
    // Load returns the errors it found. The message after the check is only built when the check
    // fails, so front() is not called on an empty list.
    ASSERT_TRUE(folder.Load(set).empty()) << set.Errors().front();
    Engine::World world;
    RecordingBridge bridge;
    Engine::AdBridge::Set(world, &bridge);
    Engine::GameObject* root = world.Scenes().Instantiate(*set.FindTemplate("Hooks"));
    ASSERT_NE(root, nullptr);
    const auto* hooks = root->GetComponent<ButtonOpenAD>();
    ASSERT_EQ(hooks->buttons.size(), 1u);
    EXPECT_TRUE(hooks->buttons[0].mask);
    ASSERT_EQ(hooks->buttons[0].button.size(), 2u);
    // Tapping through the record's own references shows that the names "A" and "B" in content were
    // resolved to the live buttons of this instance.
    for (const auto& b : hooks->buttons[0].button) b.Get()->Tap();
    EXPECT_EQ(bridge.Count("ShowMoreGames"), 2u);
    // As above, the bridge is destroyed before the world and is taken out first.
    Engine::AdBridge::Set(world, nullptr);
}

// --- the request shapes --------------------------------------------------------------------

TEST_F(AdsTest, OpenADPassesTheTagAndOnlyTheObjectNameOn) {
    OpenAD& ad = OpenAD::Instance();
    int actionRuns = 0;
    const auto action = [&] { ++actionRuns; };
    Engine::LogCapture log;
    // The second YSAD flag is what silences the log line: B, with only the first set, is logged
    // and C is not. Neither flag reaches the bridge.
    ad.YSAD("A");
    ad.YSAD("B", true);
    ad.YSAD("C", true, true);
    // Of the ADVideo arguments only the string is passed on. The number is dropped, so E arrives
    // in the same shape as D, and G in the same shape as F.
    ad.ADVideo("D", action);
    ad.ADVideo("E", action, 3);
    ad.ADVideo("F", action, std::string("Button"));
    ad.ADVideo("G", action, std::string("Button"), 3);
    const std::vector<RecordingBridge::Call> expected{{"A", "", false},     {"B", "", false}, {"C", "", false},
                                                      {"D", "", false},     {"E", "", false}, {"F", "Button", true},
                                                      {"G", "Button", true}};
    EXPECT_EQ(bridge.calls, expected);
    EXPECT_EQ(actionRuns, 0) << "the callback is never run by the game's side";
    EXPECT_TRUE(log.Contains("A 播放广告"));
    EXPECT_TRUE(log.Contains("B 播放广告"));
    EXPECT_FALSE(log.Contains("C 播放广告"));
}

TEST(OpenADWithoutBridge, ARequestGoesNowhereAndSaysSo) {
    Engine::World world;  // no bridge handed over
    Engine::LogCapture log;
    // Without a bridge the call returns normally and leaves a log line naming the tag, so a lost
    // request can be traced.
    OpenAD::Instance().YSAD("Show30s");
    EXPECT_TRUE(log.Contains("no advertising bridge; Show30s goes nowhere"));
}

}  // namespace

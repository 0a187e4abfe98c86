// The desktop stand-in for the host's advertising bridge and the host's messages to scene
// objects by name: requests are counted and logged, timed advertisements show nothing, a
// rewarded video runs its seconds of game time and rewards its watcher exactly once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/AdBridge.h"
#include "Engine/Platform/AdVideoStandIn.h"
#include "Engine/Platform/DesktopAdBridge.h"
#include "Engine/Platform/HostMessages.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

using namespace Engine;

namespace {

// Takes one message and counts how often it came.
class Receiver : public Component, public IHostMessageReceiver {
public:
    std::string takes = "AddCoin";
    int received = 0;
    bool OnHostMessage(std::string_view message) override {
        // A refusal must let the search go on. In the first test below, the component that wants
        // "SomethingElse" sits on an earlier "Button" than the one that takes the message, and the
        // message still has to arrive.
        if (message != takes) return false;
        ++received;
        return true;
    }
};

// A world with receivers on named objects.
struct Receivers {
    // Each call makes a new object, even for a name already used, so three calls with "Button"
    // give three objects of that name with one receiver each. The order of the calls matters to
    // the first test, which expects the earliest willing receiver to win.
    Receiver* Add(const std::string& objectName, const std::string& takes = "AddCoin") {
        auto* r = scenes.CreateGameObject(objectName)->AddComponent<Receiver>();
        r->takes = takes;
        return r;
    }
    World world;
    // Initialised from world, so it must stay declared after it: members are built in the order
    // they are declared.
    SceneManager& scenes = world.Scenes();
};

class HostMessageTest : public ::testing::Test, protected Receivers {};

TEST_F(HostMessageTest, ReachesOnlyAComponentOfTheNamedObjectThatTakesTheMessage) {
    Receiver* other = Add("Other");
    Receiver* refuses = Add("Button", "SomethingElse");
    Receiver* takes = Add("Button");
    Receiver* second = Add("Button");
    EXPECT_TRUE(SendHostMessage(scenes, "Button", "AddCoin"));
    EXPECT_EQ(refuses->received, 0);
    EXPECT_EQ(takes->received, 1);
    EXPECT_EQ(second->received, 0) << "one message, one receiver";
    EXPECT_EQ(other->received, 0);
}

TEST_F(HostMessageTest, NothingTakesItAndSaysSo) {
    struct Case {
        const char* name;
        std::function<void(Receivers&)> arrange;
    };
    // In the last case no frame runs between Destroy and the send, so the object is only marked
    // for removal when the message comes, and it must be passed over all the same.
    const std::vector<Case> cases{
        {"no object of that name", [](Receivers& t) { t.Add("Elsewhere"); }},
        {"a name that only starts alike", [](Receivers& t) { t.Add("ButtonTwo"); }},
        {"an object that takes other messages", [](Receivers& t) { t.Add("Button", "Show"); }},
        {"an object on its way out", [](Receivers& t) { t.scenes.Destroy(t.Add("Button")->GameObject()); }},
    };
    for (const Case& c : cases) {
        // The message goes to this case's own world, not to the fixture's. In one shared world, a
        // "Button" left by an earlier case could change the outcome of a later one.
        Receivers t;
        c.arrange(t);
        LogCapture log;
        EXPECT_FALSE(SendHostMessage(t.scenes, "Button", "AddCoin")) << c.name;
        EXPECT_TRUE(log.Contains("host message 'AddCoin': nothing named 'Button' takes it")) << c.name;
    }
}

TEST_F(HostMessageTest, AHiddenObjectStillTakesIt) {
    Receiver* r = Add("Button");
    r->GameObject()->SetActive(false);
    // Only being destroyed rules an object out. An inactive one is still found by name and its
    // component still answers.
    EXPECT_TRUE(SendHostMessage(scenes, "Button", "AddCoin"));
    EXPECT_EQ(r->received, 1);
}

class DesktopAdBridgeTest : public ::testing::Test {
protected:
    // The receiver keeps its default message, "AddCoin", which is what the bridge below is told to
    // send for "Add200Coin". The object's name is what the tests pass as the watcher.
    void SetUp() override { reward = scenes.CreateGameObject("CoinButton")->AddComponent<Receiver>(); }
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame: 2.9 s gives 174 frames and 0.2 s gives 12. A
        // plain cast would drop a frame whenever the product came out just under a whole number.
        const int frames = static_cast<int>(seconds * 60.f + 0.5f);
        for (int i = 0; i < frames; ++i) loop.RunFrame(1.f / 60.f);
    }

    World world;
    SceneManager& scenes = world.Scenes();
    GameLoop& loop = world.Loop();
    // Pairs the request "Add200Coin" with the message "AddCoin" and gives a video 3 seconds.
    // Declared after world, so it is built on a finished world and destroyed before it.
    DesktopAdBridge bridge{world, {{{"Add200Coin", "AddCoin"}}, 3.f}};
    Receiver* reward = nullptr;
};

TEST_F(DesktopAdBridgeTest, BecomesTheWorldsBridgeForItsLifetime) {
    EXPECT_EQ(AdBridge::Current(), &bridge);
    EXPECT_EQ(DesktopAdBridge::Current(), &bridge);
    {
        World other;  // current while it lives, and has no bridge of its own
        EXPECT_EQ(AdBridge::Current(), nullptr);
        {
            DesktopAdBridge second(other, {});
            EXPECT_EQ(AdBridge::Current(), &second);
        }
        EXPECT_EQ(AdBridge::Current(), nullptr) << "a bridge that goes takes itself away";
    }
    // With the inner world gone the outer one is current again, and its bridge with it. The lookup
    // therefore follows the current world, not whichever bridge was made last.
    EXPECT_EQ(AdBridge::Current(), &bridge);
}

TEST_F(DesktopAdBridgeTest, CountsAndLogsEveryRequestAndShowsNothingForTimedOnes) {
    LogCapture log;
    bridge.Request("Show30s");
    bridge.Request("Show30s");
    bridge.Request("MoreGames", "x");
    // Requests are counted by name alone; the "x" passed along with MoreGames does not become part
    // of the key.
    EXPECT_EQ(bridge.Requests().at("Show30s"), 2);
    EXPECT_EQ(bridge.Requests().at("MoreGames"), 1);
    EXPECT_FALSE(bridge.Showing());
    EXPECT_EQ(log.Count("ad bridge (desktop stand-in): Show30s: nothing shown on the desktop"), 2u);
    // Longer than the 3 seconds of a video, so one started by mistake would have paid its reward
    // by now.
    Run(5.f);
    EXPECT_EQ(reward->received, 0);
}

TEST_F(DesktopAdBridgeTest, WithoutAPanelAVideoRewardsOnceWhenItsTimeIsUp) {
    bridge.Request("Add200Coin", "CoinButton");
    // Must be an ASSERT, because the next line reads through the result.
    ASSERT_TRUE(bridge.Showing());
    EXPECT_EQ(bridge.Showing()->watcher, "CoinButton");
    EXPECT_FALSE(bridge.Close()) << "not before the video has run";
    // 174 frames bring the clock to 2.9 s and the 12 that follow bring it to 3.1 s. The margin of
    // about 0.1 s on either side keeps rounding in the summed frame times from deciding the test.
    Run(2.9f);
    EXPECT_EQ(reward->received, 0);
    EXPECT_TRUE(bridge.Showing());
    Run(0.2f);
    EXPECT_EQ(reward->received, 1);
    EXPECT_FALSE(bridge.Showing());
    Run(5.f);
    EXPECT_EQ(reward->received, 1);
    EXPECT_EQ(bridge.Rewards(), 1);
}

TEST_F(DesktopAdBridgeTest, WithAPanelAVideoWaitsForItsCloseAndRewardsOnce) {
    // Any component will do as the view here, since what counts in this test is whether its object
    // is active. The receiver's own counting is not used.
    Component* panel = scenes.CreateGameObject("Panel")->AddComponent<Receiver>();
    bridge.AttachView(panel);
    bridge.Request("Add200Coin", "CoinButton");
    Run(3.1f);
    EXPECT_TRUE(bridge.CanClose());
    Run(10.f);
    EXPECT_EQ(reward->received, 0) << "a shown video waits for its close button";
    EXPECT_TRUE(bridge.Close());
    EXPECT_EQ(reward->received, 1);
    EXPECT_FALSE(bridge.Close());
    EXPECT_EQ(reward->received, 1);

    // A panel that is hidden cannot be closed; the video closes itself.
    panel->GameObject()->SetActive(false);
    // The count goes from 1 to 2 without a call to Close, so an attached view holds a video back
    // only while it can be seen.
    bridge.Request("Add200Coin", "CoinButton");
    Run(3.1f);
    EXPECT_EQ(reward->received, 2);
}

TEST_F(DesktopAdBridgeTest, ARequestWhileAVideoShowsIsCountedAndDropped) {
    bridge.Request("Add200Coin", "CoinButton");
    Run(1.f);
    bridge.Request("Add200Coin", "CoinButton");
    bridge.Request("Add200Coin", "CoinButton");
    EXPECT_EQ(bridge.Requests().at("Add200Coin"), 3);
    // 1 s plus 2.1 s passes the 3 s of the first video. Had a later request restarted it, only 2.1
    // s would have run and nothing would be paid yet; had one been queued, the 5 s below would pay
    // a second time.
    Run(2.1f);
    EXPECT_EQ(reward->received, 1) << "the video on show ran its own time";
    Run(5.f);
    EXPECT_EQ(reward->received, 1);
}

TEST_F(DesktopAdBridgeTest, AVideoThatNamesNoWatcherRewardsNobody) {
    LogCapture log;
    bridge.Request("Add200Coin");
    EXPECT_TRUE(log.Contains(
        "ad bridge (desktop stand-in): Add200Coin: no object named to reward; the video will reward nothing"));
    // The video still runs its full time and ends; only the reward is left out, and the bridge's
    // own count stays at 0 as well.
    Run(3.1f);
    EXPECT_FALSE(bridge.Showing());
    EXPECT_EQ(reward->received, 0);
    EXPECT_EQ(bridge.Rewards(), 0);
}

TEST_F(DesktopAdBridgeTest, TheVideoRunsOnGameTime) {
    // With the scale at 0, ten seconds of frames add no game time, so the video has not moved. It
    // needs its whole 3 seconds after the scale is back at 1.
    Time::SetTimeScale(0.f);
    bridge.Request("Add200Coin", "CoinButton");
    Run(10.f);
    EXPECT_EQ(reward->received, 0);
    Time::SetTimeScale(1.f);
    Run(3.1f);
    EXPECT_EQ(reward->received, 1);
}

// The stand-in's face: a panel with a countdown, a filling bar and a close button that
// appears once the video has run; while it is shown the video waits for that button.
class AdVideoStandInTest : public DesktopAdBridgeTest {
protected:
    void SetUp() override {
        DesktopAdBridgeTest::SetUp();
        GameObject* root = scenes.CreateGameObject("UI_AdVideo");
        {
            // The panel is built and its parts are handed to standIn inside this scope. The first
            // frame runs after the scope has closed, when every reference is set.
            SceneManager::ConstructionScope scope(scenes);
            root->AddComponent<Canvas>();
            standIn = root->AddComponent<AdVideoStandIn>();
            GameObject* panel = scenes.CreateGameObject("Panel", root->Transform());
            countdown = scenes.CreateGameObject("Countdown", panel->Transform())->AddComponent<Text>();
            bar = scenes.CreateGameObject("Bar", panel->Transform())->AddComponent<Image>();
            hint = scenes.CreateGameObject("Hint", panel->Transform())->AddComponent<Text>();
            GameObject* close = scenes.CreateGameObject("Close", panel->Transform());
            close->AddComponent<Image>();
            closeButton = close->AddComponent<Button>();
            standIn->panel = panel;
            standIn->countdownText = countdown;
            standIn->progress = bar;
            standIn->closeButton = closeButton;
            standIn->hintText = hint;
            standIn->waitingHint = "Wait for it";
            standIn->readyHint = "Collect it";
        }
        loop.RunFrame(1.f / 60.f);
    }
    bool Shown() const { return standIn->panel->ActiveInHierarchy(); }
    // Asks about the hierarchy, so the button counts as hidden whenever the panel above it is,
    // whatever its own flag says.
    bool CloseShown() const { return closeButton->GameObject()->ActiveInHierarchy(); }

    AdVideoStandIn* standIn = nullptr;
    Text* countdown = nullptr;
    Image* bar = nullptr;
    Text* hint = nullptr;
    Button* closeButton = nullptr;
};

TEST_F(AdVideoStandInTest, CountsDownThenOffersItsCloseButtonWhichPaysOnce) {
    EXPECT_FALSE(Shown()) << "nothing on show";
    bridge.Request("Show30s");
    loop.RunFrame(1.f / 60.f);
    EXPECT_FALSE(Shown()) << "timed advertisements show nothing";

    bridge.Request("Add200Coin", "CoinButton");
    loop.RunFrame(1.f / 60.f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(countdown->GetText(), "Reward in 3 s");
    EXPECT_EQ(hint->GetText(), "Wait for it");
    EXPECT_FALSE(CloseShown());
    Run(1.5f);
    // About 1.48 s are left and the text says 2, so the seconds are rounded up; "0 s" is not shown
    // while time remains. The bar shows the share already run, about 1.5 of 3.
    EXPECT_EQ(countdown->GetText(), "Reward in 2 s");
    EXPECT_NEAR(bar->FillAmount(), 0.5f, 0.02f);
    EXPECT_FALSE(closeButton->Tap()) << "hidden until the video has run";

    Run(1.6f);
    EXPECT_EQ(countdown->GetText(), "Reward ready!");
    EXPECT_EQ(hint->GetText(), "Collect it") << "the hint says what is left to do, not what was";
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.f);
    EXPECT_TRUE(CloseShown());
    Run(5.f);
    EXPECT_EQ(reward->received, 0) << "a shown video waits for its close button";

    // The tap pays at once, before another frame runs; the panel goes away with the frame after
    // it.
    ASSERT_TRUE(closeButton->Tap());
    EXPECT_EQ(reward->received, 1);
    loop.RunFrame(1.f / 60.f);
    EXPECT_FALSE(Shown());
    Run(5.f);
    EXPECT_EQ(reward->received, 1);
}

}  // namespace

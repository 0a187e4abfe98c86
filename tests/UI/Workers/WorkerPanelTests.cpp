// The worker-unlock panel in the game's own heads-up display: prices, which buttons can be
// pressed at which balance, buying each worker once for the gold shown, the hired marks kept in
// the stored settings across a restart, and the slide in and out.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Content/ContentSet.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/Storage/TempFolder.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TapByPath.h"
#include "Engine/UI/Text.h"
#include "Managers/CurrencyManager.h"
#include "Managers/GameManager.h"
#include "Stages/VillageZoneController.h"
#include "Support/ContentTypes.h"
#include "UI/QuestReports.h"
#include "UI/Workers/UI_AINpcPanel.h"

namespace {

// The step Frames hands to the game loop each time, so 60 frames make one second of game time.
constexpr float Frame = 1.f / 60.f;
const std::string kWorkers = "UI_HUD/BranchCanvasGame/UI_Panel_Main/Workers/";
// Built from kWorkers, so it has to stay below it: globals in one file are initialised in the
// order they are written.
const std::string kBody = kWorkers + "Panel/Body/";

// The content is loaded once and shared by the tests; the folder, world, settings and HUD are new
// for each one. Member order matters: scenes and loop are references into world, so world is
// declared above them, and dir comes first so that the folder outlives what uses it.
class WorkerPanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content = new Engine::ContentSet(TestSupport::GameContentTypes());
        content->Load(std::string(CANNERY_SOURCE_DIR) + "/content");
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    void SetUp() override {
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs on
        // content that loaded with unexpected errors.
        ASSERT_TRUE(TestSupport::WithoutShowcase(content->Errors()).empty());
        Engine::Time::SetMaximumDeltaTime(1.f);
        // Set before the GameManager is added below, so its save goes to this test's folder;
        // goldOnDisk later reads save.json from there.
        GameManager::ConfigureSaveFolder(dir.path);
        world.UseContent(*content);
        settings.emplace(dir.path);
        world.SetSettings(&*settings);
        scenes.CreateGameObject("GameRoot")->AddComponent<GameManager>();
        scenes.Instantiate(*content->FindTemplate("UI_HUD"));
        CurrencyManager::Instance().RegisterReference();
        CurrencyManager::Instance().Initialize();
        // The panel starts hidden, so the search has to include inactive objects, which is what
        // true asks for.
        panel = scenes.FindObjectOfType<UI_AINpcPanel>(true);
        ASSERT_NE(panel, nullptr);
        Frames(1);
    }
    // Runs even when an ASSERT ends a test early. The delivery event and the save folder setting
    // are static and outlive the fixture, so both are cleared here before the next test.
    void TearDown() override {
        VillageZoneController::OnDeliveryUnlock().UnsubscribeOwner(this);
        GameManager::ConfigureSaveFolder(std::nullopt);
    }

    // Writes the record first, then has the CurrencyManager initialise again to take the balance
    // from it. The order matters: Gold() asks the manager, not the record.
    void SetGold(int gold) {
        GameManager::Instance()->SaveRecord().Gold = gold;
        CurrencyManager::Instance().Initialize();
    }
    static int Gold() { return CurrencyManager::Instance().Gold(); }
    // Presses through the HUD as a player would, and returns false when the button cannot be
    // pressed, as after a hire. Calling the panel's Unlock methods directly skips that check.
    bool Tap(const std::string& path) { return Engine::UI::TapButtonAtPath(scenes, path); }
    // A path that finds no object gives false, the same answer as a hidden one.
    bool Shown(const std::string& path) {
        Engine::GameObject* go = Engine::UI::FindByPath(scenes, path);
        return go && go->ActiveInHierarchy();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(Frame);
    }
    // The two extra frames make up for the cast rounding down. For 61 s the float division lands
    // just under 3660 and is cut to 3659; with 2 added, 3661 frames run, slightly more than 61 s.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / Frame) + 2); }
    bool PanelShown() const { return panel->GameObject()->ActiveInHierarchy(); }

    static inline Engine::ContentSet* content = nullptr;
    StorageTest::TempFolder dir;
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameLoop& loop = world.Loop();
    // Optional so that a test can destroy it and open the same folder again, as the restart test
    // does.
    std::optional<Engine::StoredSettings> settings;
    UI_AINpcPanel* panel = nullptr;
};

TEST_F(WorkerPanelTest, TheMainPanelsButtonOpensThePanelAndItsCloseButtonSlidesItAway) {
    EXPECT_FALSE(PanelShown());
    ASSERT_TRUE(Tap(kWorkers + "Button"));
    ASSERT_TRUE(PanelShown());
    Engine::RectTransform* body = panel->baseRectTransfrom.Get();
    const Engine::Vector2 onScreen{panel->onScreenPosition.x, panel->onScreenPosition.y};
    // No frame has run since the tap, so the body must still be exactly at its starting point.
    EXPECT_EQ(body->AnchoredPosition(), (Engine::Vector2{panel->offScreenPosition.x, panel->offScreenPosition.y}))
        << "it comes in from below the screen";
    RunFor(UI_AINpcPanel::SlideSeconds);
    // An exact comparison: the slide has to end on the target itself, not merely close to it.
    EXPECT_EQ(body->AnchoredPosition(), onScreen) << "and settles where the template put it";

    ASSERT_TRUE(Tap(kBody + "Close"));
    EXPECT_TRUE(PanelShown()) << "still sliding out";
    RunFor(UI_AINpcPanel::SlideSeconds);
    EXPECT_FALSE(PanelShown());

    ASSERT_TRUE(Tap(kWorkers + "Button"));
    RunFor(UI_AINpcPanel::SlideSeconds);
    EXPECT_EQ(body->AnchoredPosition(), onScreen) << "the same place the second time";
}

TEST_F(WorkerPanelTest, BothButtonsNeedTheTwoHundredShownOnThem) {
    struct Case {
        int gold;
        bool pressable;
    };
    for (const Case c : {Case{199, false}, Case{200, true}, Case{0, false}, Case{5000, true}}) {
        SetGold(c.gold);
        // No frame runs between Show and the checks, so Show itself has to bring the buttons and
        // prices up to date.
        panel->Show();
        EXPECT_EQ(panel->unlockSaleButton->Interactable(), c.pressable) << c.gold;
        EXPECT_EQ(panel->unlockDeliverButton->Interactable(), c.pressable) << c.gold;
        EXPECT_EQ(panel->unlockSaleSpirceTxt->GetText(), "200");
        EXPECT_EQ(panel->unlockDeliverSpirceTxt->GetText(), "200");
        EXPECT_FALSE(Shown(kBody + "Cashier/Hired"));
        EXPECT_FALSE(Shown(kBody + "Delivery/Hired"));
    }
    // The balance moving while the panel is open moves the buttons with it.
    SetGold(199);
    panel->Show();
    // Show is not called again here; the one frame that follows has to pick up the new balance.
    SetGold(200);
    Frames(1);
    EXPECT_TRUE(panel->unlockSaleButton->Interactable());
}

TEST_F(WorkerPanelTest, AWorkerIsBoughtOnceForTheGoldShown) {
    int deliveries = 0, hires = 0;
    VillageZoneController::OnDeliveryUnlock().Subscribe([&deliveries] { ++deliveries; }, this);
    // The comparison adds 1 for a hire and 0 for any other goal reported.
    QuestReports::Reported()->Subscribe(
        [&hires](EQuestGoalType goal, int) { hires += goal == EQuestGoalType::HireWorkers; }, this);
    // Enough for both workers at 200 each: 450 falls to 250, then to 50.
    SetGold(450);
    panel->Show();
    ASSERT_TRUE(Tap(kBody + "Cashier/Buy"));
    EXPECT_EQ(Gold(), 250) << "the 200 shown is spent";
    EXPECT_EQ(settings->GetInt("unlock_sale"), 1);
    EXPECT_TRUE(Shown(kBody + "Cashier/Hired"));
    EXPECT_FALSE(panel->unlockSaleButton->Interactable()) << "hired: the button stays off";
    EXPECT_TRUE(panel->unlockDeliverButton->Interactable());
    EXPECT_EQ(deliveries, 0);
    EXPECT_EQ(hires, 1);

    EXPECT_FALSE(Tap(kBody + "Cashier/Buy"));
    // Goes past the disabled button, so UnlockSale must refuse by itself. The 250 left would pay
    // again, so the refusal comes from the hired flag and not from a lack of gold.
    panel->UnlockSale();  // however it is asked
    EXPECT_EQ(Gold(), 250) << "never sold twice";

    ASSERT_TRUE(Tap(kBody + "Delivery/Buy"));
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(deliveries, 1) << "the village zone hears of it";
    EXPECT_EQ(settings->GetInt("unlock_deliver"), 1);
    EXPECT_TRUE(Shown(kBody + "Delivery/Hired"));
    panel->UnlockDeliver();
    EXPECT_EQ(deliveries, 1) << "one delivery man, as the stored flag restores one";
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(hires, 2);
    EXPECT_EQ(GameManager::Instance()->SaveRecord().Gold, 50) << "the spending is in the record";
    // The callback refers to the local hires, so it must be gone before the test returns.
    QuestReports::Reported()->UnsubscribeOwner(this);
}

// The hired flag is on disk at once (stored settings); the gold paid for it must reach the
// save as soon, or a crash before the next autosave keeps the worker and gives the gold back.
TEST_F(WorkerPanelTest, TheGoldPaidForAWorkerIsOnDiskWithinAFrame) {
    Engine::SaveStore* store = GameManager::Instance()->SaveStore();
    ASSERT_NE(store, nullptr);
    // Waits for pending writes before reading the file. It returns json so that a failure comes
    // back as text, which shows up in the failed comparison in place of a number.
    const auto goldOnDisk = [&]() -> nlohmann::json {
        if (!store->WaitForWrites()) return "the write failed";
        std::ifstream file(dir.path / "save.json");
        if (!file) return "no save on disk";
        return nlohmann::json::parse(file).at("SaveRecord").at("Gold");
    };
    SetGold(450);
    RunFor(61.f);  // one autosave
    // Proves the old balance is on disk first, so the 250 found later can only come from the
    // purchase.
    ASSERT_EQ(goldOnDisk(), 450);
    panel->Show();
    ASSERT_TRUE(Tap(kBody + "Cashier/Buy"));
    // One frame is far short of the next autosave, so the purchase has to ask for its own save.
    Frames(1);
    EXPECT_EQ(goldOnDisk(), 250) << "the 200 is spent on disk too";
}

TEST_F(WorkerPanelTest, NotEnoughGoldBuysNothing) {
    SetGold(199);
    panel->Show();
    // Called directly, since at 199, one short of the price, the buttons are off. No key may be
    // written either, not even a 0.
    panel->UnlockSale();
    panel->UnlockDeliver();
    EXPECT_EQ(Gold(), 199);
    EXPECT_FALSE(settings->HasKey("unlock_sale"));
    EXPECT_FALSE(settings->HasKey("unlock_deliver"));
}

TEST_F(WorkerPanelTest, HiredWorkersAreRememberedAcrossARestart) {
    SetGold(400);
    panel->Show();
    ASSERT_TRUE(Tap(kBody + "Cashier/Buy"));
    // The next run reads the stored settings from the same folder.
    world.SetSettings(nullptr);
    // The world was detached first, so it holds no pointer to the settings destroyed here.
    settings.reset();
    Engine::StoredSettings restarted(dir.path);
    world.SetSettings(&restarted);
    // Enough for either worker, so a button that is off can only mean hired.
    SetGold(1000);
    panel->Show();
    EXPECT_TRUE(Shown(kBody + "Cashier/Hired"));
    EXPECT_FALSE(panel->unlockSaleButton->Interactable()) << "not for sale again, whatever the balance";
    EXPECT_FALSE(Shown(kBody + "Delivery/Hired"));
    EXPECT_TRUE(panel->unlockDeliverButton->Interactable());
    panel->UnlockSale();
    EXPECT_EQ(Gold(), 1000);
    // restarted is a local and the world outlives it, so it is detached before the test returns.
    world.SetSettings(nullptr);
}

TEST_F(WorkerPanelTest, WithoutStoredSettingsNoWorkerIsSold) {
    world.SetSettings(nullptr);
    // More than the price, so the missing settings are the only reason left to refuse.
    SetGold(500);
    panel->Show();
    panel->UnlockSale();
    EXPECT_EQ(Gold(), 500) << "a worker that could not be remembered is not paid for";
}

// The badge shows while a worker is still for hire and the gold pays for one: with one of the
// two hired the other is still for hire.
TEST_F(WorkerPanelTest, TheButtonsBadgeShowsWhileAWorkerCanBeHired) {
    const std::string badge = kWorkers + "Button/Badge";
    struct Case {
        bool cashier, deliveryMan;  // hired
        int gold;
        bool shown;
    };
    const Case cases[] = {
        {false, false, 199, false}, {false, false, 200, true}, {true, false, 200, true},
        {true, false, 199, false},  {false, true, 200, true},  {true, true, 800, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cashier " << c.cashier << ", delivery man " << c.deliveryMan << ", gold "
                                        << c.gold);
        // Sets the flags directly, without a purchase, so the gold stays as the case gives it. A
        // stored 0 has to count as not hired.
        settings->SetInt("unlock_sale", c.cashier ? 1 : 0);
        settings->SetInt("unlock_deliver", c.deliveryMan ? 1 : 0);
        // Cases two and three both have 200 gold. Without the detour to 201 and the frame after
        // it, the balance would not move and the badge would keep its answer for the old flags.
        SetGold(c.gold + 1);  // the badge looks again when the balance moves
        Frames(1);
        SetGold(c.gold);
        Frames(1);
        EXPECT_EQ(Shown(badge), c.shown);
    }
}

TEST_F(WorkerPanelTest, HiringBothWorkersTakesTheBadgeAway) {
    const std::string badge = kWorkers + "Button/Badge";
    // After both purchases 400 is left, still twice the price, so the badge goes because nobody is
    // left to hire.
    SetGold(800);
    Frames(1);
    EXPECT_TRUE(Shown(badge));
    panel->UnlockSale();
    Frames(1);
    EXPECT_TRUE(Shown(badge)) << "the delivery man is still for hire";
    panel->UnlockDeliver();
    Frames(1);
    EXPECT_FALSE(Shown(badge)) << "both hired";
}

}  // namespace

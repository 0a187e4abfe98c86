// The desk's cashier on the first stage: restored from the stored unlock, it serves the guests
// queued at the desk with nobody behind it, one every three seconds, and runs while it takes
// one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "Buildings/Inventories/ManagementDeskInventoryModule.h"
#include "Buildings/ManagementDesk.h"
#include "Buildings/Payment/ManagementDeskPaymentModule.h"
#include "Buildings/Trade/IPaymentZone.h"
#include "Creatures/Cashier.h"
#include "Creatures/IGuest.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/WorldBar.h"
#include "Stages/BuildingController.h"
#include "Support/FirstStage.h"

namespace {

// Runs the first stage in steps of a sixtieth of a second and checks how the desk's cashier takes
// payment from waiting guests. StartWith has to come first in each test: it writes the settings,
// builds the stage from them and fills in the desk, cashier and machine that the helpers use.
// QueueGuest then registers guests at the desk's payment zone, and RunFor moves the clock on. The
// outcome is read from the coins in the desk's inventory, the guest's own counter and progress
// bar, and the animator flags.
constexpr float Frame = 1.f / 60.f;

// A guest as the desk sees it: what it carries, how often it was sent on, its progress bar.
class TestGuest : public Engine::Component, public IGuest {
public:
    ECreatureType CreatureType() const override { return ECreatureType::NPC; }
    // The qualified name picks the component's transform; a plain Transform() here would call this
    // override again without end.
    Engine::Transform* Transform() const override { return Component::Transform(); }
    void SetTargetPurchaseQuantity(int) override {}
    void SetDestinations(const Route&) override {}
    std::optional<std::pair<std::string, int>> GetItem() const override { return item; }
    void CheckNextDestination() override { ++sentOn; }
    void Unregister() override {}
    Engine::GameObject* WaitUi() const override { return waitUi.Get(); }
    Engine::WorldBar* FillImg() const override { return fillImg.Get(); }

    std::optional<std::pair<std::string, int>> item;
    // Goes up by one with each CheckNextDestination call, so a value of 1 after payment also shows
    // that the guest was not sent on twice.
    int sentOn = 0;
    Engine::Ref<Engine::GameObject> waitUi;
    Engine::Ref<Engine::WorldBar> fillImg;
};

class CashierAtTheDesk : public ::testing::Test {
protected:
    // Ends the stage while the temporary folder it was given still exists. The desk, cashier and
    // machine pointers refer to objects of that stage and must not be used after this.
    void TearDown() override { stage.reset(); }

    // Empties the folder first, so the new stage finds only the settings passed in. It returns
    // void because the ASSERT macros need that.
    void StartWith(const nlohmann::json& settings) {
        stage.reset();
        for (const auto& file : std::filesystem::directory_iterator(saves.path)) std::filesystem::remove_all(file);
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the stage is built on the next line.
        std::ofstream(saves.path / "settings.json") << settings.dump();
        stage = std::make_unique<TestSupport::FirstStage>(1, saves.path);
        ASSERT_TRUE(stage->Ready()) << ::testing::PrintToString(stage->errors);
        auto* buildings = stage->scenes->FindObjectOfType<BuildingController>();
        ASSERT_NE(buildings, nullptr);
        desk = dynamic_cast<ManagementDesk*>(buildings->Buildings().at("ManagementDesk").Get());
        ASSERT_NE(desk, nullptr);
        // Checked before front() is called below, which is undefined on an empty list.
        ASSERT_FALSE(desk->CustomSetting().Cashier.empty());
        cashier = desk->CustomSetting().Cashier.front().Get();
        machine = desk->CustomSetting().CashierMachine.Get();
        ASSERT_TRUE(cashier && machine);
    }
    // A guest holding `count` of `key` who has walked up to the desk's guest spot and queued.
    TestGuest* QueueGuest(const std::string& key, int count) {
        Engine::GameObject* go = stage->scenes->CreateGameObject("Guest");
        go->Transform()->SetPosition(desk->TradeZoneNpcTransform()->Position());
        auto* guest = go->AddComponent<TestGuest>();
        guest->item = std::make_pair(key, count);
        Engine::GameObject* wait = stage->scenes->CreateGameObject("WaitUi", go->Transform());
        guest->fillImg = wait->AddComponent<Engine::WorldBar>();
        // Starts hidden, so a test that later finds it active knows it was switched on during the
        // run.
        wait->SetActive(false);
        guest->waitUi = wait;
        auto* zone = desk->TradeZoneNpcTransform()->GameObject()->GetComponent<IPaymentZone>();
        // An EXPECT, since ASSERT cannot be used in a function that returns a value; the test
        // therefore goes on, and the next line needs its own null check.
        EXPECT_NE(zone, nullptr);
        if (zone) zone->RegisterPaymentTarget(guest, true);
        return guest;
    }
    int Coins() const { return desk->Inventory()->GetItemCount("Money"); }
    void RunFor(double seconds) {
        // The tiny slack keeps rounding in the summed clock from costing an extra frame. Only
        // whole frames are run: 1.5 seconds takes 90 of them.
        const double until = Engine::Time::Now() + seconds - 1e-9;
        while (Engine::Time::Now() < until) stage->Frame(Frame);
    }
    float PlayerToDeskSpot() const {
        return Engine::Vector2::Distance(stage->player->Transform()->Position(),
                                         desk->DefaultSetting().PaymentZone_Player->Position());
    }

    StorageTest::TempFolder saves;
    std::unique_ptr<TestSupport::FirstStage> stage;
    ManagementDesk* desk = nullptr;
    Cashier* cashier = nullptr;
    Engine::GameObject* machine = nullptr;
};

TEST_F(CashierAtTheDesk, UnlockedInAnEarlierRunTheCashierServesTheQueueWithNobodyBehindTheDesk) {
    StartWith({{"unlock_sale", 1}});
    EXPECT_TRUE(cashier->GameObject()->ActiveSelf());
    EXPECT_TRUE(machine->ActiveSelf());
    EXPECT_EQ(desk->PaymentModule()->CurrentSpawnedCashierCount(), 1);
    // With the player this far off, the payments below cannot come from someone standing at the
    // desk.
    ASSERT_GT(PlayerToDeskSpot(), 3.f) << "the player stays at its start, away from the desk";
    const int before = Coins();

    TestGuest* first = QueueGuest("ProductA_A", 1);
    TestGuest* second = QueueGuest("ProductB_B", 1);
    stage->Frame(Frame);
    EXPECT_EQ(desk->PaymentModule()->CashierTarget(), first);
    EXPECT_TRUE(cashier->Animator()->GetBool("Run")) << "it runs to the guest it has just taken";
    EXPECT_FALSE(cashier->Animator()->GetBool("Idle"));
    // With the single frame before it this makes 91 frames, about 1.52 of the 3 seconds, so the
    // bar stands near 0.51, within the tolerance.
    RunFor(1.5);
    EXPECT_TRUE(first->waitUi->ActiveSelf());
    EXPECT_NEAR(first->fillImg->Fill(), 0.5f, 0.02f);
    EXPECT_TRUE(machine->GetComponent<Engine::Animator>()->GetBool("Work"));
    // The bar is half full but no coin has arrived: payment comes in one sum at the end of the
    // service.
    EXPECT_EQ(Coins(), before);

    // Brings the total to about 3.07 seconds, just past the first service, so the second guest is
    // already the target but has not paid.
    RunFor(1.55);
    EXPECT_EQ(Coins(), before + 10) << "an apple can pays 10";
    EXPECT_EQ(first->sentOn, 1);
    EXPECT_FALSE(first->waitUi->ActiveSelf());
    EXPECT_EQ(desk->PaymentModule()->CashierTarget(), second) << "the next one at once";

    RunFor(3.05);
    EXPECT_EQ(Coins(), before + 40) << "an orange can pays 30";
    EXPECT_EQ(second->sentOn, 1);
    EXPECT_EQ(first->sentOn, 1) << "paid once";
    stage->Frame(Frame);
    EXPECT_FALSE(cashier->Animator()->GetBool("Run")) << "nobody left: it idles";
    EXPECT_TRUE(cashier->Animator()->GetBool("Idle"));
    EXPECT_FALSE(machine->GetComponent<Engine::Animator>()->GetBool("Work"));
}

TEST_F(CashierAtTheDesk, WithoutTheCashierAGuestWaitsUntilItIsUnlocked) {
    // No unlock is stored, yet StartWith still finds the cashier and the machine: both exist in
    // the stage and are merely inactive.
    StartWith(nlohmann::json::object());
    EXPECT_FALSE(cashier->GameObject()->ActiveSelf());
    EXPECT_FALSE(machine->ActiveSelf());
    const int before = Coins();
    TestGuest* guest = QueueGuest("ProductA_A", 1);
    // Long enough for two services, so unchanged coins mean that nobody is serving.
    RunFor(6.0);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(guest->sentOn, 0);

    ManagementDesk::OnUnlockSale().Invoke();  // the worker panel's button
    EXPECT_EQ(stage->settings->GetInt(ManagementDesk::UnlockSaleKey), 1);
    // Slightly more than one service, counted from the unlock; the guest queued earlier is served
    // without registering again.
    RunFor(3.1);
    EXPECT_EQ(Coins(), before + 10);
    EXPECT_EQ(guest->sentOn, 1);
}

}  // namespace

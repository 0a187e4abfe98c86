/*
 * Runs a management desk's payment module frame by frame and checks who is served, when, and how
 * the coins are booked. Creatures are announced through RegisterPaymentTarget, with true for
 * arriving and false for leaving. Tick, hooked to the fixture's frame loop, first pairs a waiting
 * guest with the player or the cashier and counts the service time from the next frame on, so even
 * a service without delay takes two frames. A finished service books coins on the desk's pile and
 * sends the guest on; the tests read this from the pile, from the totals in piled and from the
 * guest's sentOn.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Buildings/Payment/ManagementDeskPaymentModule.h"
#include "Buildings/Trade/NPCPaymentZone.h"
#include "Buildings/Trade/PlayerPaymentZone.h"
#include "Creatures/IGuest.h"
#include "Creatures/IPlayer.h"
#include "EconomyFixture.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorControllerLoader.h"
#include "Engine/Audio/AudioPlayer.h"
#include "Engine/Render/WorldBar.h"
#include "UI/MusicManager.h"

namespace EconomyTest {
namespace {

// A guest as the desk sees it: what it carries, how often it was sent on, its progress bar.
class TestGuest : public Engine::Component, public IGuest {
public:
    ECreatureType CreatureType() const override { return ECreatureType::NPC; }
    Engine::Transform* Transform() const override { return Component::Transform(); }
    void SetTargetPurchaseQuantity(int) override {}
    void SetDestinations(const Route&) override {}
    std::optional<std::pair<std::string, int>> GetItem() const override { return item; }
    // Counts the calls instead of moving the guest, so a test can tell a guest sent on once from
    // one sent on twice or not at all.
    void CheckNextDestination() override { ++sentOn; }
    void Unregister() override {}
    Engine::GameObject* WaitUi() const override { return waitUi.Get(); }
    Engine::WorldBar* FillImg() const override { return fillImg.Get(); }

    // An empty optional means the guest carries nothing; Guest() fills it, and a test may reset it
    // afterwards.
    std::optional<std::pair<std::string, int>> item;
    int sentOn = 0;
    Engine::Ref<Engine::GameObject> waitUi;
    Engine::Ref<Engine::WorldBar> fillImg;
};

// A player reduced to what the desk tests need: a payment delay in seconds that each test can set,
// and no inventory, so PlayerInventoryModule() gives null.
class TestPlayer : public Engine::Component, public IPlayer {
public:
    ECreatureType CreatureType() const override { return ECreatureType::Player; }
    Engine::Transform* Transform() const override { return Component::Transform(); }
    IItemReceiver* PlayerInventoryModule() const override { return nullptr; }
    float PaymentDelay() const override { return paymentDelay; }
    float paymentDelay = 0.5f;
};

// A creature that is neither guest nor player, used to see the desk refuse it.
class Monster : public Engine::Component, public ICreature {
public:
    ECreatureType CreatureType() const override { return ECreatureType::Monster; }
    Engine::Transform* Transform() const override { return Component::Transform(); }
};

// Holds one desk with its payment module and a player that exists but is not yet at the desk: a
// test has to register it before it serves. The members are built anew for each test, so queue,
// pile and totals start empty.
class DeskPaymentTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        desk = MakeDesk();
        payment = std::make_unique<ManagementDeskPaymentModule>(desk->stats.get(), desk->pile.get(), "Money");
        // Each notice carries the coins then on the pile, not the coins just added: a price of 10
        // is recorded as 4, 8, 10.
        desk->pile->OnUpdateStackedItem.Subscribe([this](int coins) { piled.push_back(coins); });
        EveryFrame([this] { payment->Tick(); });
        player = scenes.CreateGameObject("Player")->AddComponent<TestPlayer>();
    }
    // Makes a guest carrying count units of key, with its progress bar on a child object. The
    // guest is not queued yet; the test registers it when it should arrive.
    TestGuest* Guest(const std::string& key, int count = 1) {
        Engine::GameObject* go = scenes.CreateGameObject("Guest");
        auto* guest = go->AddComponent<TestGuest>();
        guest->item = std::make_pair(key, count);
        Engine::GameObject* wait = scenes.CreateGameObject("WaitUi", go->Transform());
        guest->fillImg = wait->AddComponent<Engine::WorldBar>();
        // Hidden from the start, so that a later ActiveSelf() of true shows that the desk switched
        // the bar on.
        wait->SetActive(false);
        guest->waitUi = wait;
        return guest;
    }
    // Builds a controller with one idle state around the given JSON parameter list. The list has
    // to name each bool the code under test sets or the test reads, such as "Work" for a machine.
    std::shared_ptr<const Engine::AnimatorController> Controller(const char* parameters) {
        std::vector<std::string> errors;
        auto controller = Engine::AnimatorControllerLoader::Load(
            nlohmann::json::parse(std::string(R"({"parameters": )") + parameters +
                                  R"(, "states": [{"name": "Idle", "clip": {"length": 1.0}}]})"),
            "test.json", "test", errors);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // helper has to return the controller.
        EXPECT_TRUE(errors.empty());
        return controller;
    }
    Engine::Animator* AnimatorWith(const char* parameters) {
        auto* animator = scenes.CreateGameObject("Animated")->AddComponent<Engine::Animator>();
        animator->SetController(Controller(parameters));
        return animator;
    }

    std::unique_ptr<DeskRig> desk;
    std::unique_ptr<ManagementDeskPaymentModule> payment;
    std::vector<int> piled;
    TestPlayer* player = nullptr;
};

// Checks the chunking through the totals after each booking. A price of 30 gives seven chunks of
// 4, which is 28, and a last one of 2; two units at 10 are booked as one sum of 20 in five chunks,
// not as 4, 4, 2 twice.
TEST_F(DeskPaymentTest, AGuestPaysItsPriceInChunksOfFourBookedWithinOneFrame) {
    struct Case {
        std::string key;
        int count;
        std::vector<int> piles;
    };
    const std::vector<Case> cases = {
        {"ProductB_B", 1, {4, 8, 12, 16, 20, 24, 28, 30}},  // material B: 30 a unit
        {"ProductA_A", 1, {4, 8, 10}},                      // material A: 10
        {"ProductB_C", 1, {4, 8, 12, 16, 20, 24, 28, 32, 36, 40}},
        {"ProductA_A", 2, {4, 8, 12, 16, 20}},
        {"Nonsense", 1, {4, 8, 10}},  // anything unpriced costs 10
    };
    // With no delay the whole service fits into one counting frame, so all the chunks have to show
    // up in that frame.
    player->paymentDelay = 0.f;
    MusicManager* music = PlaceMusic();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The desk is shared by all the cases, so the pile and the recorded totals are emptied;
        // otherwise the next totals would start from the last price.
        desk->pile->Inventory().clear();
        piled.clear();
        TestGuest* guest = Guest(c.key, c.count);
        // Here the player arrives before the guest, while other tests register the guest first;
        // the pairing works in either order.
        payment->RegisterPaymentTarget(player, true);
        payment->RegisterPaymentTarget(guest, true);
        Frames(1);
        EXPECT_EQ(payment->PlayerTarget(), guest);
        EXPECT_TRUE(piled.empty()) << "service starts counting in the next frame";
        Frames(1);
        EXPECT_EQ(piled, c.piles);
        EXPECT_EQ(desk->pile->GetItemCount("Money"), c.piles.back());
        EXPECT_EQ(guest->sentOn, 1);
        EXPECT_EQ(guest->GetItem(), std::make_optional(std::make_pair(c.key, c.count))) << "the guest keeps its can";
        EXPECT_EQ(ItemsOut(), 0);
        EXPECT_EQ(music->audioSource->CurrentEffect(), music->Clip(49));
        // Stopped so that the next case cannot pass on the effect left over from this one.
        music->audioSource->StopEffect();
        // The player steps away and a frame runs, so the next case begins with nobody serving, as
        // the first one did.
        payment->RegisterPaymentTarget(player, false);
        Frames(1);
    }
    EXPECT_TRUE(Record().first_food_sales);
}

// Follows one service by the clock. After 0.25 s of a 0.5 s delay the bar stands near 0.25 / 0.5 =
// 0.5 and no coin is booked; at about 0.55 s the service is over, the bar is hidden and the 10
// coins are there.
TEST_F(DeskPaymentTest, ThePlayerServesAfterItsDelayWithTheGuestsBarFilling) {
    player->paymentDelay = 0.5f;
    TestGuest* guest = Guest("ProductA_A");
    EXPECT_FALSE(Record().first_food_sales);
    payment->RegisterPaymentTarget(guest, true);
    payment->RegisterPaymentTarget(player, true);
    Frames(1);  // assigned
    RunFor(0.25);
    EXPECT_TRUE(guest->waitUi->ActiveSelf());
    EXPECT_NEAR(guest->fillImg->Fill(), 0.5f, 0.05f);
    EXPECT_TRUE(piled.empty());
    RunFor(0.3);
    EXPECT_FALSE(guest->waitUi->ActiveSelf());
    EXPECT_EQ(desk->pile->GetItemCount("Money"), 10);
    EXPECT_EQ(guest->sentOn, 1);
    EXPECT_TRUE(Record().first_food_sales);
    // The finished guest is released at once, which leaves the player free for the next one.
    EXPECT_EQ(payment->PlayerTarget(), nullptr);
}

// Registration order decides who gets whom: the first guest goes to the player and the second to
// the cashier, both in one frame. The two services then run side by side at their own pace, 0.5 s
// for the player and 3 s for the cashier.
TEST_F(DeskPaymentTest, ThePlayerTakesTheHeadAndTheCashierTheNextInTheSameFrame) {
    Engine::Animator* cashier = AnimatorWith(R"([{"name": "Idle", "type": "bool"}, {"name": "Run", "type": "bool"}])");
    Engine::Animator* machine = AnimatorWith(R"([{"name": "Work", "type": "bool"}])");
    payment->AddCashierPaymentSlot(0, cashier, machine);
    EXPECT_EQ(payment->CurrentSpawnedCashierCount(), 1);
    TestGuest* first = Guest("ProductA_A");
    TestGuest* second = Guest("ProductB_B");
    payment->RegisterPaymentTarget(first, true);
    payment->RegisterPaymentTarget(second, true);
    payment->RegisterPaymentTarget(player, true);

    Frames(1);
    EXPECT_EQ(payment->PlayerTarget(), first);
    EXPECT_EQ(payment->CashierTarget(), second);
    // The cashier's animation switches in the frame of the assignment, while the machine's "Work"
    // is looked at one frame later, once the counting has begun.
    EXPECT_TRUE(cashier->GetBool("Run"));
    EXPECT_FALSE(cashier->GetBool("Idle"));

    Frames(1);
    EXPECT_TRUE(machine->GetBool("Work"));
    RunFor(1.0);
    EXPECT_EQ(first->sentOn, 1);
    EXPECT_EQ(second->sentOn, 0);
    // About one second of the cashier's three has gone by, hence a third; the tolerance covers the
    // extra frame run before.
    EXPECT_NEAR(second->fillImg->Fill(), 1.0f / 3.f, 0.03f);
    RunFor(2.0);
    EXPECT_EQ(second->sentOn, 1) << "the cashier takes three seconds";
    EXPECT_FALSE(machine->GetBool("Work"));
    EXPECT_FALSE(cashier->GetBool("Run"));
    EXPECT_TRUE(cashier->GetBool("Idle"));
    // Both payments land on the same pile: 10 from the player's guest and 30 from the cashier's.
    EXPECT_EQ(desk->pile->GetItemCount("Money"), 40);
}

// A broken-off service is neither paid nor lost: the guest is queued again behind those already
// waiting, so its place at the head goes to the next one.
TEST_F(DeskPaymentTest, APlayerLeavingMidServiceSendsTheGuestToTheBackOfTheQueue) {
    player->paymentDelay = 1.f;
    TestGuest* first = Guest("ProductA_A");
    TestGuest* second = Guest("ProductA_A");
    payment->RegisterPaymentTarget(first, true);
    payment->RegisterPaymentTarget(second, true);
    payment->RegisterPaymentTarget(player, true);
    Frames(1);
    RunFor(0.5);
    const float barWhenLeft = first->fillImg->Fill();
    // Makes sure the service had really begun; with a bar at zero the later check that it stays
    // unchanged would prove nothing.
    ASSERT_GT(barWhenLeft, 0.4f);

    payment->RegisterPaymentTarget(player, false);
    Frames(1);
    EXPECT_EQ(payment->PlayerTarget(), nullptr);
    // Both guests wait again: the one put back and the one that had been waiting all along.
    EXPECT_EQ(payment->QueuedGuestCount(), 2);
    EXPECT_TRUE(first->waitUi->ActiveSelf()) << "the bar stays where it was";
    EXPECT_FLOAT_EQ(first->fillImg->Fill(), barWhenLeft);

    payment->RegisterPaymentTarget(player, true);
    Frames(1);
    EXPECT_EQ(payment->PlayerTarget(), second);
    Frames(1);
    EXPECT_LT(second->fillImg->Fill(), 0.05f) << "the next guest starts from nothing";
    // Long enough for two services of 1 s each, with some frames to spare for the assignment
    // between them.
    RunFor(2.2);
    EXPECT_EQ(first->sentOn, 1);
    EXPECT_EQ(second->sentOn, 1);
}

// Registering a guest again succeeds but adds no second entry, whether it is waiting or being
// served. A second entry would show up here as 20 coins and two calls to CheckNextDestination.
TEST_F(DeskPaymentTest, AGuestIsInOnePlaceOnlySoItNeverPaysTwice) {
    player->paymentDelay = 0.2f;
    TestGuest* guest = Guest("ProductA_A");
    EXPECT_TRUE(payment->RegisterPaymentTarget(guest, true));
    EXPECT_TRUE(payment->RegisterPaymentTarget(guest, true));
    EXPECT_EQ(payment->QueuedGuestCount(), 1);
    payment->RegisterPaymentTarget(player, true);
    Frames(1);
    payment->RegisterPaymentTarget(guest, true);  // again, while being served
    // Zero because the guest being served has left the queue, and the repeated call did not put it
    // back in.
    EXPECT_EQ(payment->QueuedGuestCount(), 0);
    RunFor(1.0);
    EXPECT_EQ(guest->sentOn, 1);
    EXPECT_EQ(desk->pile->GetItemCount("Money"), 10);
}

TEST_F(DeskPaymentTest, WithNobodyServingGuestsWaitAndGuestsMayLeaveTheQueue) {
    TestGuest* staying = Guest("ProductA_A");
    TestGuest* leaving = Guest("ProductA_A");
    payment->RegisterPaymentTarget(leaving, true);
    payment->RegisterPaymentTarget(staying, true);
    // Far longer than the cashier's three seconds, so a service running without anyone at the desk
    // would have finished by now.
    RunFor(5.0);
    EXPECT_EQ(staying->sentOn, 0);
    EXPECT_FALSE(staying->waitUi->ActiveSelf());
    // The guest at the head leaves, so the one behind it has to move up and be served first.
    EXPECT_TRUE(payment->RegisterPaymentTarget(leaving, false));
    EXPECT_EQ(payment->QueuedGuestCount(), 1);

    player->paymentDelay = 0.f;
    payment->RegisterPaymentTarget(player, true);
    Frames(2);
    EXPECT_EQ(staying->sentOn, 1);
    EXPECT_EQ(leaving->sentOn, 0);
}

// A guest without goods must not block the desk. It is taken from the queue without coins and
// without being sent on, and the guest behind it still gets its turn.
TEST_F(DeskPaymentTest, AGuestWithAnEmptyBagIsDroppedUnpaidAndNotSentOn) {
    TestGuest* empty = Guest("ProductA_A");
    empty->item.reset();
    TestGuest* next = Guest("ProductA_A");
    payment->RegisterPaymentTarget(empty, true);
    payment->RegisterPaymentTarget(next, true);
    player->paymentDelay = 0.f;
    payment->RegisterPaymentTarget(player, true);
    // More than the two frames one service needs, which leaves time to drop the empty guest first
    // and then pair and serve the next.
    Frames(4);
    EXPECT_EQ(empty->sentOn, 0);
    EXPECT_EQ(next->sentOn, 1);
    EXPECT_EQ(desk->pile->GetItemCount("Money"), 10);
}

TEST_F(DeskPaymentTest, AGuestThatIsGoneIsSkipped) {
    TestGuest* gone = Guest("ProductA_A");
    TestGuest* next = Guest("ProductA_A");
    payment->RegisterPaymentTarget(gone, true);
    payment->RegisterPaymentTarget(next, true);
    // The guest is destroyed while queued, and a frame passes before the player comes, so the desk
    // has to cope with an entry whose object is gone.
    Engine::Destroy(gone->GameObject());
    Frames(1);
    player->paymentDelay = 0.f;
    payment->RegisterPaymentTarget(player, true);
    // Two frames are just enough to pair and serve one guest, so the dead entry must not cost the
    // player a frame of its own.
    Frames(2);
    EXPECT_EQ(next->sentOn, 1);
    EXPECT_EQ(desk->pile->GetItemCount("Money"), 10);
}

TEST_F(DeskPaymentTest, OnlyGuestsAndThePlayerAreServed) {
    auto* monster = scenes.CreateGameObject("Monster")->AddComponent<Monster>();
    EXPECT_FALSE(payment->RegisterPaymentTarget(monster, true));
    // Null is turned down with false like an unfit creature, and nothing is queued.
    EXPECT_FALSE(payment->RegisterPaymentTarget(nullptr, true));
    EXPECT_EQ(payment->QueuedGuestCount(), 0);
}

// Checks the same desk through its two zones. A zone passes creatures on only after
// RegisterReference has given it the payment module; the player's zone also opens its visual on
// arrival and closes it on leaving.
TEST_F(DeskPaymentTest, ThePaymentZonesAnnounceTheirCreaturesAndThePlayersOpensItsVisual) {
    auto* playerZone = scenes.CreateGameObject("PaymentZone_Player")->AddComponent<PlayerPaymentZone>();
    auto* npcZone = scenes.CreateGameObject("PaymentZone_NPC")->AddComponent<NPCPaymentZone>();
    Engine::Animator* visual = AnimatorWith(R"([{"name": "Open", "type": "bool"}])");
    playerZone->animator = visual;
    TestGuest* guest = Guest("ProductA_A");
    EXPECT_FALSE(npcZone->RegisterPaymentTarget(guest, true)) << "a zone the desk has not wired serves nobody";

    playerZone->RegisterReference(payment.get(), "ManagementDesk");
    npcZone->RegisterReference(payment.get(), "ManagementDesk");
    EXPECT_EQ(npcZone->BuildingKey(), "ManagementDesk");
    EXPECT_TRUE(npcZone->RegisterPaymentTarget(guest, true));
    EXPECT_EQ(payment->QueuedGuestCount(), 1);

    EXPECT_TRUE(playerZone->RegisterPaymentTarget(player, true));
    EXPECT_TRUE(visual->GetBool("Open"));
    Frames(1);
    EXPECT_EQ(payment->PlayerTarget(), guest);
    // The visual follows the call itself: "Open" is read right afterwards, with no frame in
    // between.
    playerZone->RegisterPaymentTarget(player, false);
    EXPECT_FALSE(visual->GetBool("Open"));

    for (ENPCType kind : {ENPCType::Guest, ENPCType::DeliveryMan, ENPCType::Hunter, ENPCType::Cashier})
        EXPECT_EQ(npcZone->CheckAccessorNPC(kind), kind == ENPCType::Guest) << Engine::EnumToString(kind);
}

}  // namespace
}  // namespace EconomyTest

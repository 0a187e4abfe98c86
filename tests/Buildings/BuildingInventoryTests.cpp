/*
 * Exercises how goods and coins move between the stores of kitchens, stands and the desk and the
 * bags of the player and guests. A test fills a store's book directly, queues bags as receivers,
 * and lets a per-frame tick hand items out while simulated time runs. Other tests skip the queue
 * and push arrivals straight into a store. Results are read from the books, the stacked-item and
 * money events, the gold and the save record, which the stores write to directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Buildings/Inventories/GuestInventoryModule.h"
#include "Buildings/Inventories/HuntingZoneInventoryModule.h"
#include "Buildings/Inventories/PlayerInventoryModule.h"
#include "EconomyFixture.h"

namespace EconomyTest {
namespace {

// Adds bags for the player and for guests to the shared fixture. The caller owns the returned
// module, while the fixture owns the capacity it points to.
class BuildingInventoryTest : public Fixture {
protected:
    std::unique_ptr<PlayerInventoryModule> MakePlayer(int capacity, Engine::Vector3 at = {0, -1, 0}) {
        // The module receives only a raw pointer to its capacity, so the fixture has to keep the
        // object alive for as long as the test uses the bag.
        capacities.push_back(std::make_unique<Capacity>(capacity));
        Engine::Transform* hands = Point("Player", at);
        return std::make_unique<PlayerInventoryModule>(hands, hands, capacities.back().get(), factory.get(),
                                                       ECreatureType::Player, nullptr);
    }
    std::unique_ptr<GuestInventoryModule> MakeGuest(int capacity, Engine::Vector3 at = {1, 2, 0}) {
        capacities.push_back(std::make_unique<Capacity>(capacity));
        Engine::Transform* hands = Point("Guest", at);
        return std::make_unique<GuestInventoryModule>(hands, hands, capacities.back().get(), factory.get(),
                                                      ECreatureType::NPC, ENPCType::Guest, nullptr);
    }
    // Held through unique_ptr so that a growing vector moves the pointers and not the objects; a
    // bag made earlier keeps a valid capacity when the next one is made.
    std::vector<std::unique_ptr<Capacity>> capacities;
};

// Coins leave the pile at most four per tick, turn into gold only on landing, and take no room in
// the bag: a player with space for five collects all ten.
TEST_F(BuildingInventoryTest, TheDeskPileHandsOutFourCoinsEveryFrameAndKeepsItsKeyAtZero) {
    auto desk = MakeDesk();
    desk->pile->Inventory() = {{"Money", 10}};
    auto player = MakePlayer(5);
    ASSERT_TRUE(desk->pile->RegisterItemReceiver(player.get(), true));
    // Collects the count left on the pile after each handout.
    std::vector<int> shown;
    desk->pile->OnUpdateStackedItem.Subscribe([&](int left) { shown.push_back(left); });
    EveryFrame([&] { desk->pile->Tick(); });
    SetGold(0);

    Frames(3);
    // Ten coins go out as 4, 4 and 2, leaving 6, 2 and 0; the last handout is cut to what remains.
    EXPECT_EQ(shown, (std::vector<int>{6, 2, 0}));
    // The emptied key stays in the book with a zero, which does not compare equal to an empty
    // book. The save record must show the same.
    EXPECT_EQ(desk->pile->Inventory(), (InventoryModule::ItemBook{{"Money", 0}}));
    EXPECT_EQ(Record().BuildingOutputItems.at("ManagementDesk"), (InventoryModule::ItemBook{{"Money", 0}}));
    Frames(3);
    EXPECT_EQ(shown.size(), 3u) << "nothing left to hand out";

    // The pile is empty by now but coins may still be in flight, so gold is checked only after
    // they have had time to land.
    RunFor(1.0);
    EXPECT_EQ(Gold(), 10) << "every coin that landed became gold";
    EXPECT_EQ(Record().Gold, 10);
    EXPECT_TRUE(player->Inventory().empty()) << "coins are not goods in the bag";
}

// The player is registered after the guest and still goes to the head of the queue. Only the head
// is served, so a player without room stops the guest from getting a can, although the shelf has
// two and the guest has space for one.
TEST_F(BuildingInventoryTest, ThePlayerAtTheHeadIsServedFirstAndAFullOneBlocksTheGuestsBehind) {
    auto stand = MakeStand(5);
    stand->shelf->Inventory() = {{"ProductA_A", 2}};
    auto guest = MakeGuest(1);
    auto player = MakePlayer(0);  // a full bag
    stand->shelf->RegisterItemReceiver(guest.get(), true);
    stand->shelf->RegisterItemReceiver(player.get(), true);
    EveryFrame([&] { stand->shelf->Tick(); });

    RunFor(1.0);
    EXPECT_EQ(stand->shelf->GetItemCount("ProductA_A"), 2) << "the full player at the head blocks the guest";
    EXPECT_EQ(guest->CurrentInventorySize(), 0);

    // Once the player leaves, the guest becomes the head and takes one of the two cans.
    stand->shelf->RegisterItemReceiver(player.get(), false);
    RunFor(1.0);
    EXPECT_EQ(guest->GetItem(), (std::make_pair(std::string("ProductA_A"), 1)));
    EXPECT_EQ(stand->shelf->GetItemCount("ProductA_A"), 1);
}

// Guests keep their order of arrival. A full guest is not skipped or removed by the shelf; only
// unregistering it lets the next one be served. Of three cans each guest takes one, leaving one.
TEST_F(BuildingInventoryTest, GuestsAreServedInTheOrderTheyCameAndAFullOneHoldsUpTheNext) {
    auto stand = MakeStand(5);
    stand->shelf->Inventory() = {{"ProductA_A", 3}};
    auto first = MakeGuest(1);
    auto second = MakeGuest(1);
    stand->shelf->RegisterItemReceiver(first.get(), true);
    stand->shelf->RegisterItemReceiver(second.get(), true);
    EveryFrame([&] { stand->shelf->Tick(); });

    RunFor(1.0);
    EXPECT_EQ(first->CurrentInventorySize(), 1);
    EXPECT_EQ(second->CurrentInventorySize(), 0) << "a served guest stays at the head until it leaves";

    stand->shelf->RegisterItemReceiver(first.get(), false);
    RunFor(1.0);
    EXPECT_EQ(second->CurrentInventorySize(), 1);
    EXPECT_EQ(stand->shelf->GetItemCount("ProductA_A"), 1);
}

// Joining returns false for a receiver already queued and for null, and the count stays at one.
// Leaving returns true even when the receiver is no longer there, so callers may leave twice.
TEST_F(BuildingInventoryTest, AReceiverIsQueuedOnceAndLeavingTwiceIsHarmless) {
    auto kitchen = MakeKitchen(5);
    auto guest = MakeGuest(1);
    EXPECT_TRUE(kitchen->products->RegisterItemReceiver(guest.get(), true));
    EXPECT_FALSE(kitchen->products->RegisterItemReceiver(guest.get(), true));
    EXPECT_EQ(kitchen->products->ReceiverCount(), 1);
    EXPECT_TRUE(kitchen->products->RegisterItemReceiver(guest.get(), false));
    EXPECT_TRUE(kitchen->products->RegisterItemReceiver(guest.get(), false));
    EXPECT_EQ(kitchen->products->ReceiverCount(), 0);
    EXPECT_FALSE(kitchen->products->RegisterItemReceiver(nullptr, true));
}

// The first guest never unregisters, so the shelf itself has to notice that the queued receiver is
// gone. At the end only the second guest is counted.
TEST_F(BuildingInventoryTest, ACreatureThatWentAwayWithoutLeavingIsDroppedAndTheNextIsServed) {
    auto stand = MakeStand(5);
    stand->shelf->Inventory() = {{"ProductA_A", 2}};
    auto gone = MakeGuest(1);
    auto next = MakeGuest(1);
    stand->shelf->RegisterItemReceiver(gone.get(), true);
    stand->shelf->RegisterItemReceiver(next.get(), true);
    EveryFrame([&] { stand->shelf->Tick(); });
    // The creature's object goes first, then a frame passes, and only then is the module freed,
    // all while the shelf still has it queued.
    Engine::Destroy(gone->ReceiverTransform()->GameObject());
    Frames(1);
    gone.reset();  // its creature and everything of it are gone

    RunFor(1.0);
    EXPECT_EQ(next->CurrentInventorySize(), 1);
    EXPECT_EQ(stand->shelf->ReceiverCount(), 1);
}

// Coins must reduce the promised amount and be reported to the owner, without entering the stock.
// Other currencies change neither stock nor promise, and goods are booked under their key.
TEST_F(BuildingInventoryTest, CoinsOnAPadSettleWhatWasPromisedAndOtherCurrenciesAreDropped) {
    struct Case {
        std::string key;
        int count;
        // Whether the arrival ends up as stock under its key.
        bool booked;
        int reported;  // coins reported to the owner, -1 for none
    };
    const std::vector<Case> cases = {
        {"Money", 4, false, 4},
        {"Gold", 4, false, -1},
        {"Diamond", 1, false, -1},
        {"Material_A", 1, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto kitchen = MakeKitchen(5);
        auto stand = MakeStand(5);
        std::vector<int> reports;
        kitchen->materials->OnMoneyReceived().Subscribe([&](int coins) { reports.push_back(coins); });
        stand->shelf->OnMoneyReceived().Subscribe([&](int coins) { reports.push_back(coins); });
        // The promise equals the arrival, so for Money 4 - 4 leaves 0, while any other key must
        // leave it untouched.
        kitchen->materials->SetTempMoney(c.count);
        stand->shelf->SetTempMoney(c.count);

        kitchen->materials->ReceiveItemNoThroughTransfer(c.key, c.count);
        stand->shelf->ReceiveItemNoThroughTransfer(c.key, c.count);

        const int expectedCount = c.booked ? c.count : 0;
        EXPECT_EQ(kitchen->materials->GetItemCount(c.key), expectedCount);
        EXPECT_EQ(stand->shelf->GetItemCount(c.key), expectedCount);
        if (c.reported < 0) {
            EXPECT_TRUE(reports.empty());
            EXPECT_EQ(kitchen->materials->TempMoney(), c.count);
        } else {
            // Both stores report into the same list, hence two equal entries.
            EXPECT_EQ(reports, (std::vector<int>{c.reported, c.reported}));
            EXPECT_EQ(kitchen->materials->TempMoney(), 0);
            EXPECT_EQ(stand->shelf->TempMoney(), 0);
        }
        EXPECT_EQ(ItemsOut(), 0) << "every arrival goes back to the factory";
        // The stores keep their stock in the record under their building's key, so what one case
        // booked would otherwise be counted in the next.
        Record().BuildingInputItems.clear();
        Record().BuildingOutputItems.clear();
    }
}

// A hunting zone has no stock of its own: coins settle the promise and are reported, goods vanish
// from its point of view, and both items still return to the factory.
TEST_F(BuildingInventoryTest, TheHuntingZoneRelaysItsCoinsAndStoresNothing) {
    Engine::Transform* pad = Point("UnlockZone_Player", {0, 0, 0});
    HuntingZoneInventoryModule relay(pad, pad, factory.get(), nullptr, "", "", "HuntingZone_A");
    std::vector<int> reports;
    relay.OnMoneyReceived().Subscribe([&](int coins) { reports.push_back(coins); });
    relay.SetTempMoney(4);
    relay.ReceiveItemThroughTransfer("Money", 4, {1, 0, 0});
    relay.ReceiveItemThroughTransfer("Material_A", 1, {1, 0, 0});
    // These arrivals travel from a position first, so nothing can be checked until they have
    // landed.
    RunFor(0.5);
    EXPECT_EQ(reports, (std::vector<int>{4}));
    EXPECT_EQ(relay.TempMoney(), 0);
    EXPECT_TRUE(relay.Inventory().empty());
    EXPECT_EQ(relay.MaxInventorySize(), 0);
    EXPECT_EQ(ItemsOut(), 0);
}

// The event carries the key's new total, not the amount that arrived. No store is ticked here, so
// the totals come from arrivals alone.
TEST_F(BuildingInventoryTest, StockArrivingAtAStoreAsksForTheKeysCountToBeShown) {
    auto kitchen = MakeKitchen(9);
    auto stand = MakeStand(9);
    auto desk = MakeDesk();
    kitchen->products->Inventory() = {{"ProductA_A", 2}};
    stand->shelf->Inventory() = {{"ProductA_A", 4}};
    desk->pile->Inventory() = {{"Money", 36}};
    std::vector<int> shown;
    for (BuildingInventoryModule* store :
         std::vector<BuildingInventoryModule*>{kitchen->products.get(), stand->shelf.get(), desk->pile.get()})
        store->OnUpdateStackedItem.Subscribe([&](int count) { shown.push_back(count); });

    kitchen->products->ReceiveItemNoThroughTransfer("ProductA_A", 1);
    stand->shelf->ReceiveItemNoThroughTransfer("ProductA_A", 1);
    desk->pile->ReceiveItemNoThroughTransfer("Money", 4);
    // One list serves all three stores, in the order of the calls: 2 + 1, 4 + 1 and 36 + 4.
    EXPECT_EQ(shown, (std::vector<int>{3, 5, 40}));
}

// A kitchen uses its one key in both the input and the output book, and a stand uses its own key
// in the output book. The same product in kitchen and stand therefore stays separate.
TEST_F(BuildingInventoryTest, StoresAreTheSavedBooksUnderTheirBuildingsKeys) {
    Record().BuildingInputItems["KitchenA_A"] = {{"Material_A", 3}};
    Record().BuildingOutputItems["KitchenA_A"] = {{"ProductA_A", 2}};
    Record().BuildingOutputItems["StandA_A"] = {{"ProductA_A", 7}};

    // The stores are made after the record is filled, so they must open on the saved stock instead
    // of clearing it.
    auto kitchen = MakeKitchen(10);
    auto stand = MakeStand(10);
    EXPECT_EQ(kitchen->materials->GetItemCount("Material_A"), 3);
    EXPECT_EQ(kitchen->products->GetItemCount("ProductA_A"), 2);
    EXPECT_EQ(stand->shelf->GetItemCount("ProductA_A"), 7) << "the kitchen's products and the shelf do not clash";

    kitchen->products->RemoveItem("ProductA_A");
    stand->shelf->ReceiveItemNoThroughTransfer("ProductA_A", 1);
    // No save step comes before this: taking one can from 2 and adding one to 7 shows in the
    // record at once.
    EXPECT_EQ(Record().BuildingOutputItems.at("KitchenA_A"), (InventoryModule::ItemBook{{"ProductA_A", 1}}));
    EXPECT_EQ(Record().BuildingOutputItems.at("StandA_A"), (InventoryModule::ItemBook{{"ProductA_A", 8}}));

    // The record written and read back, as a restart does, holds the same stock.
    const SaveRecord restored = nlohmann::json(Record()).get<SaveRecord>();
    EXPECT_EQ(restored.BuildingInputItems, Record().BuildingInputItems);
    EXPECT_EQ(restored.BuildingOutputItems, Record().BuildingOutputItems);
}

// Initialize drops the stock as well as the waiting receivers, so it must not be called on a store
// whose saved goods should survive.
TEST_F(BuildingInventoryTest, InitializeEmptiesTheQueueAndTheBook) {
    auto stand = MakeStand(5);
    stand->shelf->Inventory() = {{"ProductA_A", 2}};
    auto guest = MakeGuest(1);
    stand->shelf->RegisterItemReceiver(guest.get(), true);
    stand->shelf->Initialize();
    EXPECT_EQ(stand->shelf->ReceiverCount(), 0);
    EXPECT_EQ(stand->shelf->CurrentInventorySize(), 0);
}

}  // namespace
}  // namespace EconomyTest

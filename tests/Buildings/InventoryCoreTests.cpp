/*
 * Checks how inventories book, send and receive units, mostly by setting a store's book directly,
 * starting transfers and then running frames until the game clock has passed a landing or stopped
 * short of it. Start points are chosen for their distance, which at 10 units a second fixes the
 * flight time. A unit in flight already counts against capacity but enters the book only on
 * landing, and several tests look on both sides of that moment. Stores that send are ticked from
 * inside the frame through EveryFrame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Buildings/Inventories/DeliveryManInventoryModule.h"
#include "EconomyFixture.h"

using Engine::Vector3;

namespace EconomyTest {
namespace {

// Adds nothing to Fixture but a suite name; googletest builds a fresh one, and so a fresh game
// root, for each test.
class InventoryCoreTest : public Fixture {};

// One more unit fits while booked plus flying is below capacity: 3 booked and 1 flying leaves room
// for a fifth, 4 booked and 1 flying does not, and 5 flying fill an empty book.
TEST_F(InventoryCoreTest, OneMoreUnitFitsOnlyIfEveryUnitInTheAirFitsFirst) {
    struct Case {
        int booked;
        int flying;
        bool fits;
    };
    // Capacity 5.
    const std::vector<Case> cases = {{3, 0, true},  {3, 1, true}, {4, 1, false}, {4, 0, true},
                                     {5, 0, false}, {2, 2, true}, {3, 2, false}, {0, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.booked << " booked, " << c.flying << " flying");
        auto kitchen = MakeKitchen(5);
        // Assigning the whole map replaces the book, so a case doesn't depend on what an earlier
        // one put there.
        kitchen->materials->Inventory() = {{"Material_A", c.booked}};
        // The flight from x = 40 to the factory point at x = 1 would take 3.9 s, and no frame runs
        // in this loop, so these units are still in the air when checked.
        for (int i = 0; i < c.flying; ++i) kitchen->materials->ReceiveItemThroughTransfer("Material_A", 1, {40, 0, 0});
        EXPECT_EQ(kitchen->materials->CanReceiveItem(), c.fits);
        EXPECT_EQ(kitchen->materials->IsItemReceiving(), c.flying > 0);
        kitchen->materials->SetIsItemReceiving(false);
    }
}

TEST_F(InventoryCoreTest, GoodsAreBookedOnlyWhenTheirItemLandsAndTheItemGoesBack) {
    auto kitchen = MakeKitchen(5);
    int changes = 0;
    kitchen->materials->OnInventoryCountChanged().Subscribe([&] { ++changes; });
    kitchen->materials->ReceiveItemThroughTransfer("Material_A", 1, {5, 0, 0});  // 4 units away: 0.4 s

    // After 0.3 s the item has covered 3 of its 4 units, so nothing may be booked or announced
    // yet.
    RunFor(0.3);
    EXPECT_TRUE(kitchen->materials->Inventory().empty());
    EXPECT_TRUE(kitchen->materials->IsItemReceiving());
    EXPECT_EQ(ItemsOut(), 1);
    EXPECT_EQ(changes, 0);

    // The clock now stands at about 0.5 s, past the landing at 0.4 s.
    RunFor(0.2);
    EXPECT_EQ(kitchen->materials->Inventory(), (InventoryModule::ItemBook{{"Material_A", 1}}));
    EXPECT_FALSE(kitchen->materials->IsItemReceiving());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ItemsOut(), 0) << "a store shows its stock itself, not with items";
}

TEST_F(InventoryCoreTest, TheHolderStaysReceivingUntilTheLastOfOverlappingFlightsLands) {
    auto kitchen = MakeKitchen(5);
    kitchen->materials->ReceiveItemThroughTransfer("Material_A", 1, {2, 0, 0});  // 0.1 s
    kitchen->materials->ReceiveItemThroughTransfer("Material_A", 1, {9, 0, 0});  // 0.8 s
    // Stops between the two landings at 0.1 s and 0.8 s; the later 0.6 s carries the clock past
    // the second.
    RunFor(0.3);
    EXPECT_EQ(kitchen->materials->GetItemCount("Material_A"), 1);
    EXPECT_TRUE(kitchen->materials->IsItemReceiving()) << "the second item is still in the air";
    EXPECT_EQ(kitchen->materials->UnitsInFlight(), 1);
    RunFor(0.6);
    EXPECT_EQ(kitchen->materials->GetItemCount("Material_A"), 2);
    EXPECT_FALSE(kitchen->materials->IsItemReceiving());
}

TEST_F(InventoryCoreTest, AStoreSendingFasterThanItsItemsFlyNeverOverfillsItsTaker) {
    // Items take a whole second to fly while the store sends every 0.1 s.
    auto kitchen = MakeKitchen(10);
    // Stock of 8 exceeds the taker's 3 places, so capacity ends the sending and 5 units remain.
    // About ten sends could start within the first one-second flight, so counting landed units
    // alone would let too many go.
    kitchen->products->Inventory() = {{"ProductA_A", 8}};
    Capacity capacity(3);
    Engine::Transform* cart = Point("DeliveryMan", {12, 0, 0});
    DeliveryManInventoryModule deliveryMan(cart, cart, &capacity, factory.get(), ECreatureType::NPC,
                                           ENPCType::DeliveryMan);
    ASSERT_TRUE(kitchen->products->RegisterItemReceiver(&deliveryMan, true));
    // The lambda holds the local kitchen by reference, so frames may run only while this test body
    // does.
    EveryFrame([&] { kitchen->products->Tick(); });

    RunFor(3.0);
    EXPECT_EQ(deliveryMan.CurrentInventorySize(), 3);
    EXPECT_EQ(kitchen->products->GetItemCount("ProductA_A"), 5) << "what did not fit stays in the store";
}

TEST_F(InventoryCoreTest, RemovingTakesOneUnitAndTheLastOneTakesTheKey) {
    auto kitchen = MakeKitchen(5);
    InventoryModule& store = *kitchen->materials;
    store.Inventory() = {{"Material_A", 1}, {"Material_B", 2}};
    int changes = 0;
    store.OnInventoryCountChanged().Subscribe([&] { ++changes; });

    // Two units of Material_B become one and the key stays; the single Material_A then takes its
    // key with it, which makes two change events.
    store.RemoveItem("Material_B");
    EXPECT_EQ(store.Inventory(), (InventoryModule::ItemBook{{"Material_A", 1}, {"Material_B", 1}}));
    store.RemoveItem("Material_A");
    EXPECT_FALSE(store.HasMatchingItem("Material_A"));
    EXPECT_EQ(changes, 2);
    // Material_A has just lost its key and Material_C never had one; both calls must leave book
    // and event count alone.
    store.RemoveItem("Material_A");
    store.RemoveItem("Material_C");
    EXPECT_EQ(changes, 2) << "removing what the book does not hold raises nothing";
    EXPECT_EQ(store.Inventory(), (InventoryModule::ItemBook{{"Material_B", 1}}));
}

TEST_F(InventoryCoreTest, GoodsArrivingAtOnceAreBookedWithinTheCall) {
    auto desk = MakeDesk();
    // No frame runs before the checks, so the four units must be booked by the call itself, with
    // no item lent out.
    desk->pile->ReceiveItemNoThroughTransfer("Money", 4);
    EXPECT_EQ(desk->pile->GetItemCount("Money"), 4);
    EXPECT_FALSE(desk->pile->IsItemReceiving());
    EXPECT_EQ(ItemsOut(), 0);
}

TEST_F(InventoryCoreTest, AnItemLandingAfterItsHolderIsGoneBooksNothing) {
    auto kitchen = MakeKitchen(5);
    kitchen->materials->ReceiveItemThroughTransfer("Material_A", 1, {5, 0, 0});
    RunFor(0.1);
    kitchen->materials.reset();  // the kitchen went with its stage
    // Carries the clock to about 0.6 s, past the 0.4 s at which the item would have landed.
    RunFor(0.5);
    // The module is gone, so its book is looked up in the save record. A missing book passes as
    // well as one without the material, and contains comes first because at throws on a missing
    // key.
    EXPECT_FALSE(Record().BuildingInputItems.contains("KitchenA_A") &&
                 Record().BuildingInputItems.at("KitchenA_A").contains("Material_A"));
}

TEST_F(InventoryCoreTest, ACarriedItemSitsOnTheReceivePointUprightAndWalksWithIt) {
    Capacity capacity(2);
    Engine::Transform* hands = Point("ReceivePoint", {3, 1, 0});
    DeliveryManInventoryModule deliveryMan(hands, hands, &capacity, factory.get(), ECreatureType::NPC,
                                           ENPCType::DeliveryMan);
    deliveryMan.ReceiveItemThroughTransfer("ProductA_A", 1, {0, 0, 0});
    IItem* flying = nullptr;
    // Only one transfer has been started, so the one active Item in the scene is the one in
    // flight.
    for (const auto& go : scenes.ActiveScene().Objects())
        if (auto* item = go->GetComponent<Item>(); item && go->ActiveSelf()) flying = item;
    ASSERT_NE(flying, nullptr);
    // Tilts the item in mid-flight, so that the identity rotation expected later shows that
    // landing set it upright.
    flying->Transform()->SetRotation(Engine::Quaternion::Euler(0, 0, 30));

    RunFor(1.0);
    ASSERT_EQ(deliveryMan.SpawnedItemStack().size(), 1u);
    IItem* carried = deliveryMan.SpawnedItemStack().back();
    EXPECT_EQ(carried, flying);
    EXPECT_EQ(carried->Transform()->Parent(), hands);
    EXPECT_EQ(carried->Transform()->Position(), hands->Position());
    EXPECT_EQ(carried->Transform()->Rotation(), Engine::Quaternion::Identity());
    EXPECT_TRUE(carried->Transform()->GameObject()->ActiveSelf());

    // No frame runs after the move, so the item must follow through its parent alone: (3, 1) plus
    // (2, -1) gives (5, 0).
    hands->Translate({2, -1, 0});
    EXPECT_EQ(carried->Transform()->Position(), (Vector3{5, 0, 0}));
}

TEST_F(InventoryCoreTest, AStoreSendsAtMostOneUnitPerTenthOfASecondOfGameClock) {
    auto kitchen = MakeKitchen(20);
    // Neither the stock of 10 nor the capacity of 20 runs out within five sends, which leaves the
    // interval as the limit.
    kitchen->products->Inventory() = {{"ProductA_A", 10}};
    Capacity capacity(20);
    Engine::Transform* cart = Point("DeliveryMan", {2, 1, 0});
    DeliveryManInventoryModule deliveryMan(cart, cart, &capacity, factory.get(), ECreatureType::NPC,
                                           ENPCType::DeliveryMan);
    kitchen->products->RegisterItemReceiver(&deliveryMan, true);
    std::vector<double> sentAt;
    // Notes the game clock at each event, so the gaps between sends can be measured afterwards.
    kitchen->products->OnUpdateStackedItem.Subscribe([&](int) { sentAt.push_back(Engine::Time::Now()); });
    EveryFrame([&] { kitchen->products->Tick(); });

    RunFor(0.55);
    // In 0.55 s there is room for sends near 0.1, 0.2, 0.3, 0.4 and 0.5 s. This is an assertion
    // that ends the test because front below needs a non-empty list.
    ASSERT_EQ(sentAt.size(), 5u);
    EXPECT_GE(sentAt.front(), 0.1 - 1e-6);
    for (size_t i = 1; i < sentAt.size(); ++i) EXPECT_GE(sentAt[i] - sentAt[i - 1], 0.1 - 1e-6);

    // A stopped clock stops trade.
    Engine::Time::SetTimeScale(0.f);
    // Counts frames instead of using RunFor, which waits for the game clock to advance and would
    // never return while it stands still.
    Frames(60);
    Engine::Time::SetTimeScale(1.f);
    EXPECT_EQ(sentAt.size(), 5u);
}

}  // namespace
}  // namespace EconomyTest

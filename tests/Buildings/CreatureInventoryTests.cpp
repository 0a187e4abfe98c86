/*
 * Tests how goods and coins move between what a creature carries and the stores of a building. A
 * creature registers with a trade zone; the zone's access then decides whether the creature gives
 * to the store behind it, queues as a receiver at the store that hands out, or both. Transfers
 * take time, so the tests hook the modules' ticks to the frames, run the clock and look at the
 * counts once items have landed. The fixture supplies a player whose capacity the tests can change
 * and whose bag is kept in the shared record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Buildings/Inventories/DeliveryManInventoryModule.h"
#include "Buildings/Inventories/GuestInventoryModule.h"
#include "Buildings/Inventories/PlayerInventoryModule.h"
#include "Buildings/Trade/NPCTradeZone.h"
#include "Buildings/Trade/PlayerTradeZone.h"
#include "EconomyFixture.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorControllerLoader.h"
#include "Engine/Audio/AudioPlayer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "UI/InventoryPanels/CurrentInventoryCountView.h"
#include "UI/InventoryPanels/InventoryView.h"
#include "UI/MusicManager.h"
#include "UI/TutorialReports.h"
#include "UI/UIManager.h"
#include "UI/UI_Panel_Main.h"

namespace EconomyTest {
namespace {

class CreatureInventoryTest : public Fixture {
protected:
    // The player's tick is the first one registered here. The gold test depends on that when it
    // cuts the tick list back to one entry between its cases.
    void SetUp() override {
        Fixture::SetUp();
        hands = Point("Player", {0, -1, 0});
        player = std::make_unique<PlayerInventoryModule>(hands, hands, &playerCapacity, factory.get(),
                                                         ECreatureType::Player, nullptr);
        EveryFrame([this] { player->Tick(); });
    }
    // Input means that the player gives to the zone, output that the player takes from it.
    PlayerTradeZone* PlayerZone(bool input, bool output) {
        auto* zone = scenes.CreateGameObject("TradeZone_Player")->AddComponent<PlayerTradeZone>();
        zone->SetAccess(input, output);
        return zone;
    }
    // Does for NPCs what the two flags do for the player, with a list of kinds for each direction.
    // A kind on neither list is ignored.
    NPCTradeZone* NpcZone(std::vector<ENPCType> input, std::vector<ENPCType> output) {
        auto* zone = scenes.CreateGameObject("TradeZone_NPC")->AddComponent<NPCTradeZone>();
        zone->SetAccess(std::move(input), std::move(output));
        return zone;
    }
    // A kitchen zone: materials go to the material store, takers queue at the product store.
    static void WireKitchen(TradeZone* zone, KitchenRig& kitchen, IUnlockZoneProperty* owner = nullptr,
                            const std::string& inputKey = "Material_A") {
        // Without an owner the zone is a plain trade zone. With an owner and the key Money the
        // same wiring makes a pad that takes gold toward an unlock.
        zone->RegisterReference(owner, kitchen.materials->ReceiverTransform(), kitchen.materials.get(),
                                kitchen.products.get(), kitchen.stats->BuildingKey(), inputKey);
    }

    // The player module gets the address of this object, so changing its size later changes the
    // limit of the existing bag. It is declared before the player so that it is destroyed after
    // it.
    Capacity playerCapacity{10};
    Engine::Transform* hands = nullptr;
    std::unique_ptr<PlayerInventoryModule> player;
};

TEST_F(CreatureInventoryTest, ThePlayerGivesOneMaterialEveryTenthOfASecondUntilTheBagIsEmpty) {
    auto kitchen = MakeKitchen(10);
    PlayerTradeZone* zone = PlayerZone(true, false);
    WireKitchen(zone, *kitchen);
    // The contents are written straight into the book, and Initialize then brings the view model
    // in line with them.
    player->Inventory() = {{"Material_A", 3}, {"ProductA_A", 1}};
    player->Initialize();
    EXPECT_EQ(player->InventoryViewModel().TomatoCount(), 3);
    std::vector<double> sentAt;
    // Subscribed only after Initialize, so the times recorded are those of items leaving the bag
    // and not of the first refresh.
    player->OnInventoryCountChanged().Subscribe([&] { sentAt.push_back(Engine::Time::Now()); });
    player->RegisterItemReceiver(zone, true);

    RunFor(0.35);
    EXPECT_EQ(sentAt.size(), 3u);
    // Gifts may lie further apart than a tenth of a second, since they fall on frames, but never
    // closer. The small tolerance absorbs rounding in the clock.
    for (size_t i = 1; i < sentAt.size(); ++i) EXPECT_GE(sentAt[i] - sentAt[i - 1], 0.1 - 1e-6);
    EXPECT_FALSE(player->HasMatchingItem("Material_A"));
    EXPECT_EQ(player->InventoryViewModel().TomatoCount(), 0);
    EXPECT_EQ(player->InventoryViewModel().TomatoCanCount(), 1) << "only the zone's key is given";
    // An item that runs out loses its entry in the saved book; it does not stay there with a count
    // of 0.
    EXPECT_EQ(Record().CreatureItems.at("Player"), (InventoryModule::ItemBook{{"ProductA_A", 1}}));

    // Leaving the bag and arriving in the store are separate moments, so the store is counted only
    // after the last item has had time to land.
    RunFor(0.5);
    EXPECT_EQ(kitchen->materials->GetItemCount("Material_A"), 3);
}

// Goods go only as far as the room left, counting what is already flying: a kitchen holding
// 18 of 20 takes two of a full bag of 12, and a bag holding 10 of 12 takes two of the counter's
// five cans. The rest stays where it was.
TEST_F(CreatureInventoryTest, ANearlyFullStoreOrBagTakesOnlyWhatStillFits) {
    playerCapacity.size = 12;
    struct Case {
        const char* name;
        bool playerGives;
        int stored, carried;             // before
        int storedAfter, carriedAfter;  // once everything has landed
    };
    // In the first case 20 - 18 = 2 fit, so the bag goes from 12 to 10. In the second 12 - 10 = 2
    // fit, so the counter goes from 5 to 3.
    const Case cases[] = {
        {"the player stocks a kitchen with 18 of 20", true, 18, 12, 20, 10},
        {"the player with 10 of 12 takes cans", false, 5, 10, 3, 12},
    };
    std::unique_ptr<KitchenRig> kitchen;
    // One tick serves both cases. It captures the pointer itself by reference and so follows each
    // new kitchen, and the check covers the times when there is none.
    EveryFrame([&kitchen] {
        if (kitchen) kitchen->products->Tick();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kitchen = MakeKitchen(20);
        PlayerTradeZone* zone = PlayerZone(c.playerGives, !c.playerGives);
        WireKitchen(zone, *kitchen);
        const char* storedKey = c.playerGives ? "Material_A" : "ProductA_A";
        InventoryModule& store = c.playerGives ? static_cast<InventoryModule&>(*kitchen->materials)
                                               : static_cast<InventoryModule&>(*kitchen->products);
        store.Inventory() = {{storedKey, c.stored}};
        player->Inventory() = {{c.playerGives ? "Material_A" : "ProductA_A", c.carried}};
        player->RegisterItemReceiver(zone, true);
        if (!c.playerGives) kitchen->products->RegisterItemReceiver(player.get(), true);

        // Much longer than two transfers need, so a store or bag that overlooked the items in
        // flight would have time to overfill.
        RunFor(3.0);
        EXPECT_EQ(CountOf(store, storedKey), c.storedAfter);
        EXPECT_EQ(player->CurrentInventorySize(), c.carriedAfter);
        EXPECT_EQ(ItemsOut(), 0) << "nothing left in the air";
        // The player leaves before the next case replaces the kitchen, so that it is not still
        // connected to stores that are gone.
        player->RegisterItemReceiver(zone, false);
        if (!c.playerGives) kitchen->products->RegisterItemReceiver(player.get(), false);
    }
    kitchen.reset();
}

TEST_F(CreatureInventoryTest, GoldGoesIntoAPadInChunksOfFourNeverBeyondTheBalanceOrWhatIsLacking) {
    struct Case {
        int gold;
        int lacking;
        std::vector<int> chunks;
    };
    // In the first case the balance sets the last chunk: 10 = 4 + 4 + 2. In the second the need
    // does: 6 = 4 + 2, although plenty of gold is left. With no gold or nothing lacking, no chunk
    // is sent.
    const std::vector<Case> cases = {
        {10, 100, {4, 4, 2}},
        {1000, 6, {4, 2}},  // the 4 in flight count against what is lacking
        {0, 100, {}},
        {50, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gold << " gold, " << c.lacking << " lacking");
        auto kitchen = MakeKitchen(10);
        auto* owner = scenes.CreateGameObject("Kitchen")->AddComponent<UnlockOwner>();
        // The owner has already paid 30, so a pad that looked at the full price would take too
        // much. For 6 lacking, 36 are required and 30 paid, and only 6 may leave the balance.
        owner->required = c.lacking + 30;
        owner->paid = 30;
        owner->Count(kitchen->materials->OnMoneyReceived());
        PlayerTradeZone* pad = PlayerZone(true, false);
        WireKitchen(pad, *kitchen, owner, "Money");
        SetGold(c.gold);
        std::vector<double> paidAt;
        std::vector<int> sent;
        int last = c.gold;
        // Watches the balance frame by frame and notes each drop with its time. That gives the
        // chunks as they leave, to compare with the owner's landings, which are the chunks as they
        // arrive.
        EveryFrame([&] {
            if (Gold() == last) return;
            sent.push_back(last - Gold());
            paidAt.push_back(Engine::Time::Now());
            last = Gold();
        });
        player->RegisterItemReceiver(pad, true);

        RunFor(2.0);
        EXPECT_EQ(sent, c.chunks);
        for (size_t i = 1; i < paidAt.size(); ++i) EXPECT_GE(paidAt[i] - paidAt[i - 1], 0.1 - 1e-6);
        EXPECT_EQ(owner->landings, c.chunks) << "each chunk lands as one item";
        // Money under way is counted apart from stock, and that count must be back at 0 once every
        // chunk has landed.
        EXPECT_EQ(kitchen->materials->TempMoney(), 0);
        EXPECT_TRUE(kitchen->materials->Inventory().empty()) << "coins on a pad are not stock";

        player->RegisterItemReceiver(pad, false);
        // Keeps the player's tick from SetUp and drops this case's watcher, which refers to locals
        // that end with the loop body.
        ticker->ticks.resize(1);
    }
}

TEST_F(CreatureInventoryTest, AtAZoneOpenOnBothSidesThePlayerGivesAndTakesAtOnce) {
    auto kitchen = MakeKitchen(10);
    kitchen->products->Inventory() = {{"ProductA_A", 2}};
    EveryFrame([&] { kitchen->products->Tick(); });
    PlayerTradeZone* zone = PlayerZone(true, true);
    WireKitchen(zone, *kitchen);
    player->Inventory() = {{"Material_A", 2}};
    player->RegisterItemReceiver(zone, true);

    // Two gifts a tenth of a second apart fit into this quarter second, and the counter has to be
    // empty by then as well. Neither direction may wait for the other to finish.
    RunFor(0.25);
    EXPECT_EQ(CountOf(*player, "Material_A"), 0);
    EXPECT_EQ(kitchen->products->GetItemCount("ProductA_A"), 0);
    // Gives the items still in flight time to land, so that both sides can be counted by what has
    // arrived.
    RunFor(1.0);
    EXPECT_EQ(player->Inventory(), (InventoryModule::ItemBook{{"ProductA_A", 2}}));
    EXPECT_EQ(kitchen->materials->GetItemCount("Material_A"), 2);
}

// The two directions are kept in different places: the player lists the zones it gives to, while
// the product store counts the receivers it serves. That is why an output-only zone leaves the
// player's list empty. Leaving must undo both.
TEST_F(CreatureInventoryTest, ThePlayerZonesFlagsDecideWhetherThePlayerGivesTakesOrBoth) {
    struct Case {
        bool input;
        bool output;
    };
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "input " << c.input << ", output " << c.output);
        auto kitchen = MakeKitchen(10);
        PlayerTradeZone* zone = PlayerZone(c.input, c.output);
        WireKitchen(zone, *kitchen);
        player->RegisterItemReceiver(zone, true);
        EXPECT_EQ(player->InteractionTradeZones().size(), c.input ? 1u : 0u);
        EXPECT_EQ(kitchen->products->ReceiverCount(), c.output ? 1 : 0);
        player->RegisterItemReceiver(zone, false);
        EXPECT_TRUE(player->InteractionTradeZones().empty());
        EXPECT_EQ(kitchen->products->ReceiverCount(), 0);
    }
}

TEST_F(CreatureInventoryTest, AnNpcZoneLetsTheListedKindsGiveOrTakeAndIgnoresTheRest) {
    struct Case {
        ENPCType kind;
        bool gives;
        bool takes;
    };
    // The delivery man is on the input list and the guest on the output list; the other two kinds
    // are on neither and must leave no trace on either side.
    const std::vector<Case> cases = {{ENPCType::DeliveryMan, true, false},
                                     {ENPCType::Guest, false, true},
                                     {ENPCType::Hunter, false, false},
                                     {ENPCType::Cashier, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::EnumToString(c.kind));
        auto stand = MakeStand(5);
        NPCTradeZone* zone = NpcZone({ENPCType::DeliveryMan}, {ENPCType::Guest});
        // A stand has one shelf, which is both the store that receives and the store that hands
        // out.
        zone->RegisterReference(nullptr, stand->shelf->ReceiverTransform(), stand->shelf.get(), stand->shelf.get(),
                                stand->stats->BuildingKey(), "ProductA_A");
        Capacity capacity(3);
        Engine::Transform* at = Point("NPC", {1, 1, 0});
        // The same module class is used for all the kinds, so only the kind passed here can make
        // the results differ.
        DeliveryManInventoryModule npc(at, at, &capacity, factory.get(), ECreatureType::NPC, c.kind);
        npc.RegisterItemReceiver(zone, true);
        EXPECT_EQ(npc.InteractionTradeZones().size(), c.gives ? 1u : 0u);
        EXPECT_EQ(stand->shelf->ReceiverCount(), c.takes ? 1 : 0);
        // Access is granted if the kind is on either list, whichever direction that is for.
        EXPECT_EQ(zone->CheckAccessorNPC(c.kind), c.gives || c.takes);
    }
}

// Leaving without having entered, and entering a null zone, must both be harmless and must not
// push a count below zero or add an entry.
TEST_F(CreatureInventoryTest, LeavingAZoneNeverConnectedChangesNothing) {
    auto kitchen = MakeKitchen(10);
    PlayerTradeZone* zone = PlayerZone(true, true);
    WireKitchen(zone, *kitchen);
    player->RegisterItemReceiver(zone, false);
    player->RegisterItemReceiver(nullptr, true);
    EXPECT_TRUE(player->InteractionTradeZones().empty());
    EXPECT_EQ(kitchen->products->ReceiverCount(), 0);
}

TEST_F(CreatureInventoryTest, AZoneThatGoesAwayIsNoLongerServed) {
    auto kitchen = MakeKitchen(10);
    PlayerTradeZone* zone = PlayerZone(true, false);
    WireKitchen(zone, *kitchen);
    player->Inventory() = {{"Material_A", 3}};
    player->RegisterItemReceiver(zone, true);
    // No frame runs between registering and destroying, so the player still holds all three
    // materials when the zone goes. Its list must then drop the zone without a call to leave.
    Engine::Destroy(zone->GameObject());
    RunFor(0.5);
    EXPECT_EQ(CountOf(*player, "Material_A"), 3);
    EXPECT_TRUE(player->InteractionTradeZones().empty());
}

TEST_F(CreatureInventoryTest, WhatLandsOnThePlayerIsBookedOrTurnedIntoGold) {
    struct Case {
        std::string key;
        int count;
        int bookedCount;
        int goldGained;
        bool firstCanReported;
    };
    // Only the key decides what happens on arrival: four coins keyed Money add 4 gold and leave no
    // entry in the bag, other goods are booked by their count. Only the product can also reports a
    // tutorial step.
    const std::vector<Case> cases = {
        {"Money", 4, 0, 4, false},
        {"Gold", 4, 0, 0, false},  // only coins keyed Money become gold
        {"Material_B", 1, 1, 0, false},
        {"ProductA_A", 1, 1, 0, true},
    };
    MusicManager* music = PlaceMusic();
    Engine::Event<TutorialProcessState>* reports = TutorialReports::Reported();
    // The event is used through this pointer from here on, so the test must stop if there is none.
    ASSERT_NE(reports, nullptr);
    std::vector<TutorialProcessState> reported;
    reports->Subscribe([&](TutorialProcessState step) { reported.push_back(step); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SetGold(100);
        // Bag, reports and sound are cleared for each case, so what is checked after the landing
        // comes from this arrival and not from an earlier one.
        player->SetInventory({});
        reported.clear();
        music->audioSource->StopEffect();
        player->ReceiveItemThroughTransfer(c.key, c.count, {0, 0, 0});
        RunFor(0.5);
        EXPECT_EQ(CountOf(*player, c.key), c.bookedCount);
        EXPECT_EQ(Gold(), 100 + c.goldGained);
        EXPECT_EQ(reported, c.firstCanReported
                                ? std::vector<TutorialProcessState>{TutorialProcessState::UnlockFirstProduct}
                                : std::vector<TutorialProcessState>{});
        EXPECT_EQ(ItemsOut(), 0) << "the player shows no items";
        EXPECT_EQ(music->audioSource->CurrentEffect(), music->Clip(36)) << "every arrival sounds";
    }
}

TEST_F(CreatureInventoryTest, ThePlayersBagIsTheSavedOneAndBothDisplaysShowIt) {
    Record().CreatureItems["Player"] = {{"Material_C", 2}, {"ProductB_A", 1}, {"ProductC_C", 3}};
    // A second module is built on the same record, as a new run would do it. It has to find the
    // goods written above without being handed them.
    PlayerInventoryModule restarted(hands, hands, &playerCapacity, factory.get(), ECreatureType::Player, nullptr);
    restarted.Initialize();
    // Held by reference, so the later checks read the same row after the removal and show that it
    // is updated in place.
    const auto& row = restarted.InventoryViewModel();
    EXPECT_EQ(row.BeanCount(), 2);
    EXPECT_EQ(row.TomatoStewCanCount(), 1);
    EXPECT_EQ(row.BeanCanCount(), 3);
    EXPECT_EQ(row.TomatoCount(), 0);
    // The size is the sum over all kinds, 2 + 1 + 3 = 6, set against the capacity of 10.
    EXPECT_EQ(restarted.CurrentInventoryCountViewModel().CurrentInventorySize(), 6);
    EXPECT_EQ(restarted.CurrentInventoryCountViewModel().MaxInventorySize(), 10);

    restarted.RemoveItem("ProductC_C");
    EXPECT_EQ(Record().CreatureItems.at("Player").at("ProductC_C"), 2);
    EXPECT_EQ(row.BeanCanCount(), 2);
    EXPECT_EQ(restarted.CurrentInventoryCountViewModel().CurrentInventorySize(), 5);
}

TEST_F(CreatureInventoryTest, TheBagDrivesTheMainPanelsGoodsRowAndTheCountOverThePlayer) {
    Engine::GameObject* hud = scenes.CreateGameObject("UI");
    auto* panel = scenes.CreateGameObject("UI_Panel_Main", hud->Transform())->AddComponent<UI_Panel_Main>();
    // The goods row is not among the bag's constructor arguments, so it is reachable only by way
    // of the UIManager. The whole chain from manager to panel to row is therefore set up before
    // the bag is made.
    hud->AddComponent<UIManager>()->SetUI_Panel_Main(panel);
    auto* row = scenes.CreateGameObject("InventoryView", panel->Transform())
                    ->AddComponent<UI::InventoryPanels::InventoryView>();
    row->TomatoText = scenes.CreateGameObject("TomatoText", row->Transform())->AddComponent<Engine::Text>();
    panel->InventoryView = row;
    auto* count =
        scenes.CreateGameObject("CountView", hands)->AddComponent<UI::InventoryPanels::CurrentInventoryCountView>();
    count->SetText(scenes.CreateGameObject("CountText", count->Transform())->AddComponent<Engine::Text>());

    Record().CreatureItems["Player"] = {{"Material_A", 3}};
    // The count view, unlike the goods row, is given to the module directly as its last argument.
    PlayerInventoryModule bag(hands, hands, &playerCapacity, factory.get(), ECreatureType::Player, count);
    bag.Initialize();
    EXPECT_EQ(row->TomatoText->GetText(), "<sprite=6> 3");
    EXPECT_EQ(count->Text()->GetText(), "3/10");

    // Both texts must follow a removal without another Initialize.
    bag.RemoveItem("Material_A");
    EXPECT_EQ(row->TomatoText->GetText(), "<sprite=6> 2");
    EXPECT_EQ(count->Text()->GetText(), "2/10");
}

TEST_F(CreatureInventoryTest, AGuestTakesOneProductJumpsAndSaysItHasWhatItCameFor) {
    std::vector<std::string> errors;
    // The smallest controller that will do: one trigger and one state. It has no transition that
    // could use up the trigger, so the trigger can still be read as set at the end.
    auto controller = Engine::AnimatorControllerLoader::Load(
        nlohmann::json::parse(R"({"parameters": [{"name": "Jump", "type": "trigger"}],
                                  "states": [{"name": "Idle", "clip": {"length": 1.0}}]})"),
        "guest.json", "guest", errors);
    ASSERT_TRUE(errors.empty());
    Engine::GameObject* sprite = scenes.CreateGameObject("GuestSprite");
    auto* animator = sprite->AddComponent<Engine::Animator>();
    animator->SetController(controller);

    auto stand = MakeStand(5);
    stand->shelf->Inventory() = {{"ProductA_A", 3}};
    EveryFrame([&] { stand->shelf->Tick(); });
    NPCTradeZone* zone = NpcZone({}, {ENPCType::Guest});
    zone->RegisterReference(nullptr, stand->shelf->ReceiverTransform(), stand->shelf.get(), stand->shelf.get(),
                            stand->stats->BuildingKey(), "ProductA_A");
    // A capacity of 1 makes the first can all the guest wants. The can counts while still in
    // flight, or a second would leave the shelf before the first lands.
    Capacity one(1);
    Engine::Transform* at = Point("Guest", {1, 2, 0});
    GuestInventoryModule guest(at, at, &one, factory.get(), ECreatureType::NPC, ENPCType::Guest, animator);
    int satisfied = 0;
    guest.OnTargetQuantityReceived().Subscribe([&] { ++satisfied; });
    // An empty bag gives no item at all, not an item with count 0.
    EXPECT_EQ(guest.GetItem(), std::nullopt);
    guest.RegisterItemReceiver(zone, true);

    RunFor(1.0);
    EXPECT_EQ(stand->shelf->GetItemCount("ProductA_A"), 2) << "no second can while the first is in the air";
    EXPECT_EQ(satisfied, 1);
    EXPECT_TRUE(animator->GetBool("Jump"));
    EXPECT_EQ(guest.GetItem(), (std::make_pair(std::string("ProductA_A"), 1)));
    ASSERT_EQ(guest.SpawnedItemStack().size(), 1u);
    // A landed can is hung under the guest's own transform, so it moves along with the guest.
    EXPECT_EQ(guest.SpawnedItemStack().back()->Transform()->Parent(), at);
    EXPECT_TRUE(guest.SpawnedItemStack().back()->Transform()->GameObject()->ActiveSelf())
        << "the guest carries its can where it is seen";

    // Reset has to clear both the book and the visible stack, and to return the item object to the
    // pool. Otherwise a reused guest would start out carrying something.
    guest.Reset();
    EXPECT_EQ(guest.GetItem(), std::nullopt);
    EXPECT_TRUE(guest.SpawnedItemStack().empty());
    EXPECT_EQ(ItemsOut(), 0) << "the carried can went back to the pool";
}

TEST_F(CreatureInventoryTest, AGuestBuyingTwoSaysSoOnlyWhenTheSecondLands) {
    Capacity two(2);
    Engine::Transform* at = Point("Guest", {1, 2, 0});
    // A guest without an animator is allowed; it is still satisfied, only with no jump to show.
    GuestInventoryModule guest(at, at, &two, factory.get(), ECreatureType::NPC, ENPCType::Guest, nullptr);
    int satisfied = 0;
    guest.OnTargetQuantityReceived().Subscribe([&] { ++satisfied; });
    // The item is sent straight to the guest with no zone involved, so the test alone sets the
    // moment of each landing. The first makes 1 of 2 and must stay silent.
    guest.ReceiveItemThroughTransfer("ProductA_A", 1, {1, 1, 0});
    RunFor(0.3);
    EXPECT_EQ(satisfied, 0);
    guest.ReceiveItemThroughTransfer("ProductA_A", 1, {1, 1, 0});
    RunFor(0.3);
    EXPECT_EQ(satisfied, 1);
    EXPECT_EQ(guest.SpawnedItemStack().size(), 2u);
    guest.Reset();
    EXPECT_EQ(ItemsOut(), 0) << "no carried item stays on a guest going back to its pool";
}

TEST_F(CreatureInventoryTest, ADeliveryManGivingOneProductLosesItsTopCarriedItem) {
    Capacity five(5);
    Engine::Transform* at = Point("DeliveryMan", {1, 1, 0});
    DeliveryManInventoryModule deliveryMan(at, at, &five, factory.get(), ECreatureType::NPC, ENPCType::DeliveryMan);
    EveryFrame([&] { deliveryMan.Tick(); });
    // This way of receiving skips the flight: both items are on the stack at once, with no time
    // run in between.
    deliveryMan.ReceiveItemNoThroughTransfer("ProductA_A", 1);
    deliveryMan.ReceiveItemNoThroughTransfer("ProductA_A", 1);
    ASSERT_EQ(deliveryMan.SpawnedItemStack().size(), 2u);
    // The front of the stack is the bottom item and the back is the top. Both pointers are kept to
    // tell afterwards which one left, and they stay usable because items go back to a pool instead
    // of being destroyed.
    IItem* bottom = deliveryMan.SpawnedItemStack().front();
    IItem* top = deliveryMan.SpawnedItemStack().back();
    for (IItem* carried : {bottom, top}) EXPECT_TRUE(carried->Transform()->GameObject()->ActiveSelf()) << "in sight";

    auto stand = MakeStand(5);
    NPCTradeZone* zone = NpcZone({ENPCType::DeliveryMan}, {});
    zone->RegisterReference(nullptr, stand->shelf->ReceiverTransform(), stand->shelf.get(), stand->shelf.get(),
                            stand->stats->BuildingKey(), "ProductA_A");
    deliveryMan.RegisterItemReceiver(zone, true);
    // Long enough for one gift and too short for a second, and the given item is still in flight
    // when the counts are taken.
    RunFor(0.15);
    ASSERT_EQ(deliveryMan.SpawnedItemStack().size(), 1u);
    EXPECT_EQ(deliveryMan.SpawnedItemStack().back(), bottom);
    EXPECT_FALSE(top->Transform()->GameObject()->ActiveSelf()) << "the top item went back to the pool";
    // The flying item is a different object from the one taken off the stack, which is already
    // inactive in the pool.
    EXPECT_EQ(ItemsOut(), 2) << "the one still carried and the one flying";
    EXPECT_EQ(CountOf(deliveryMan, "ProductA_A"), 1);
}

TEST_F(CreatureInventoryTest, AWarehouseTakesWhateverComesFirstInTheBag) {
    auto kitchen = MakeKitchen(10);
    PlayerTradeZone* zone = PlayerZone(true, false);
    // The building key WareHouse makes the difference here. The zone's own key, Material_B, is not
    // even in the bag, so an ordinary zone would receive nothing. There is no store to take from,
    // as the zone is input only.
    zone->RegisterReference(nullptr, kitchen->materials->ReceiverTransform(), kitchen->materials.get(), nullptr,
                            "WareHouse", "Material_B");
    // The book keeps the order in which entries were added. In alphabetical order Material_A would
    // come first and be the one to go.
    player->Inventory() = {{"ProductB_C", 1}, {"Material_A", 1}};
    player->RegisterItemReceiver(zone, true);
    RunFor(0.15);
    EXPECT_EQ(player->Inventory(), (InventoryModule::ItemBook{{"Material_A", 1}}))
        << "the first entry of the book goes, whatever the zone's key";
}

}  // namespace
}  // namespace EconomyTest

/*
 * Checks what trade zones ask for, what they pass on and whom they let in. A zone holds no goods
 * itself: RegisterReference wires it to an owner, a place, a receiving store and a sending store,
 * and its answers come from those. The owner sets the price still to pay, and coins on their way
 * are kept by the store. The last test builds the zones from a template instead, to check that
 * their access flags and lists are read from content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Buildings/Inventories/PlayerInventoryModule.h"
#include "Buildings/Trade/NPCPaymentZone.h"
#include "Buildings/Trade/NPCTradeZone.h"
#include "Buildings/Trade/PlayerPaymentZone.h"
#include "Buildings/Trade/PlayerTradeZone.h"
#include "EconomyFixture.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Content/ContentSet.h"
#include "Support/ContentTypes.h"

namespace EconomyTest {
namespace {

class TradeZoneTest : public Fixture {
protected:
    // A player's pad that takes coins for the given owner but hands nothing out: input access is
    // on and output access off. The kitchen has to outlive the pad's use, since raw pointers to
    // its stores are passed.
    PlayerTradeZone* Pad(KitchenRig& kitchen, IUnlockZoneProperty* owner) {
        auto* pad = scenes.CreateGameObject("UnlockZone_Player")->AddComponent<PlayerTradeZone>();
        pad->SetAccess(true, false);
        pad->RegisterReference(owner, pad->Transform(), kitchen.materials.get(), kitchen.products.get(),
                               kitchen.stats->BuildingKey(), "Money");
        return pad;
    }
};

// What is lacking is required less paid less flying: 100 - 10 - 8 = 82, and 100 - 96 - 4 = 0
// although four coins have yet to land. An overpaid owner gives a negative number, -20, rather
// than zero. In the last case 2147483647 - (-10) does not fit an int, so the result has to stop at
// the largest int.
TEST_F(TradeZoneTest, APadAsksForWhatItsOwnerLacksLessWhatIsAlreadyFlying) {
    struct Case {
        int required;
        int paid;
        int flying;
        int lacking;
    };
    const std::vector<Case> cases = {
        {100, 96, 4, 0}, {100, 100, 0, 0}, {100, 120, 0, -20}, {100, 10, 8, 82}, {2147483647, -10, 0, 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.required << " required, " << c.paid << " paid, " << c.flying << " flying");
        // A new kitchen for each case, because the coins in flight live in its store and would
        // carry over.
        auto kitchen = MakeKitchen(5);
        auto* owner = scenes.CreateGameObject("Kitchen")->AddComponent<UnlockOwner>();
        owner->required = c.required;
        owner->paid = c.paid;
        PlayerTradeZone* pad = Pad(*kitchen, owner);
        pad->SetTempMoney(c.flying);
        EXPECT_EQ(kitchen->materials->TempMoney(), c.flying) << "the coins in flight are the store's";
        EXPECT_EQ(pad->CanReceiveMoney(), c.lacking);
    }
}

TEST_F(TradeZoneTest, TheDesksZoneHasNoOwnerSoThePlayerOnlyTakesCoinsThere) {
    auto desk = MakeDesk();
    desk->pile->Inventory() = {{"Money", 8}};
    EveryFrame([&] { desk->pile->Tick(); });
    auto* zone = scenes.CreateGameObject("TradeZone_Player")->AddComponent<PlayerTradeZone>();
    zone->SetAccess(true, true);
    // The pile stands on both sides, as receiver and as sender, and the null owner means that
    // there is nothing to pay for.
    zone->RegisterReference(nullptr, desk->pile->ReceiverTransform(), desk->pile.get(), desk->pile.get(),
                            desk->stats->BuildingKey(), desk->stats->InputItemKey());
    // Room for more than the eight coins on the pile, so capacity does not limit what is
    // collected.
    Capacity capacity(10);
    Engine::Transform* hands = Point("Player", {0, -1, 0});
    PlayerInventoryModule player(hands, hands, &capacity, factory.get(), ECreatureType::Player, nullptr);
    EveryFrame([&] { player.Tick(); });
    // Without an owner the zone asks for no money, so the coins just collected are not drawn back
    // out of the player's purse.
    EXPECT_EQ(zone->CanReceiveMoney(), 0);

    player.RegisterItemReceiver(zone, true);
    RunFor(1.0);
    EXPECT_EQ(Gold(), 208) << "200 to start with, 8 collected, nothing paid back";
    EXPECT_EQ(desk->pile->GetItemCount("Money"), 0);
}

// A zone wired with a receiving store and no sending one: goods can come in, but nobody can
// register to take them out.
TEST_F(TradeZoneTest, AZoneHandsGoodsToItsReceiverAndTakersToItsSender) {
    auto kitchen = MakeKitchen(1);
    auto* zone = scenes.CreateGameObject("TradeZone_NPC")->AddComponent<NPCTradeZone>();
    zone->RegisterReference(nullptr, kitchen->materials->ReceiverTransform(), kitchen->materials.get(), nullptr,
                            kitchen->stats->BuildingKey(), "Material_A");
    EXPECT_EQ(zone->SenderTransform(), nullptr);
    EXPECT_EQ(zone->ReceiverTransform(), kitchen->materials->ReceiverTransform());
    EXPECT_TRUE(zone->CanReceiveItem());
    // The item is still flying after this call, yet it already takes up the kitchen's single unit
    // of room, which keeps two deliveries from being accepted for one place.
    zone->ReceiveItemThroughTransfer("Material_A", 1, {3, 0, 0});
    EXPECT_FALSE(zone->CanReceiveItem()) << "the one unit of room is in the air";
    // Time for the item to land; only then does the store count it.
    RunFor(0.5);
    EXPECT_TRUE(zone->HasMatchingItem("Material_A"));
    EXPECT_EQ(kitchen->materials->GetItemCount("Material_A"), 1);

    Capacity capacity(3);
    Engine::Transform* hands = Point("NPC", {1, 1, 0});
    PlayerInventoryModule taker(hands, hands, &capacity, factory.get(), ECreatureType::Player, nullptr);
    EXPECT_FALSE(zone->RegisterItemReceiver(&taker, true)) << "nobody takes where there is no sender";
}

// The zones' flags and lists as a template sets them.
TEST_F(TradeZoneTest, ZoneTemplatesSetTheirAccessInContent) {
    const std::filesystem::path root = dir.path / "content";
    std::filesystem::create_directories(root / "templates");
    // The shipped systems' files, which every content folder with templates holds.
    for (const char* section : {"physics.json", "sprites.json", "particles.json", "icons.json", "sounds.json"})
        std::filesystem::copy_file(std::filesystem::path(CANNERY_SOURCE_DIR) / "content" / section, root / section);
    // The stream is a temporary that closes at the end of the statement, so the file is completely
    // written before content.Load reads it.
    std::ofstream(root / "templates" / "Zones.json") << R"({
      "name": "Zones",
      "children": [
        {"name": "TradeZone_Player", "components": [
          {"type": "PlayerTradeZone", "_inputAccessPlayer": true, "_outputAccessPlayer": false}]},
        {"name": "TradeZone_NPC", "components": [
          {"type": "NPCTradeZone", "_inputAccessNPCTypes": ["DeliveryMan"], "_outAccessNPCTypes": ["Guest", "Hunter"]}]},
        {"name": "PaymentZone_Player", "components": [{"type": "Animator"}, {"type": "PlayerPaymentZone", "animator": "PaymentZone_Player"}]},
        {"name": "PaymentZone_NPC", "components": [{"type": "NPCPaymentZone"}]}
      ]})";
    Engine::ContentSet content{TestSupport::GameContentTypes()};
    const std::vector<std::string>& errors = content.Load(root.string());
    // Each load error becomes a failure of its own, and the test runs on to the null check on the
    // template.
    for (const std::string& error : errors) ADD_FAILURE() << error;
    const Engine::Prefab* zones = content.FindTemplate("Zones");
    ASSERT_NE(zones, nullptr);
    Engine::GameObject* made = scenes.Instantiate(*zones);

    // Looked up by interface rather than by class.
    auto* playerZone = made->Transform()->Find("TradeZone_Player")->GameObject()->GetComponent<IPlayerTradeZone>();
    ASSERT_NE(playerZone, nullptr);
    EXPECT_TRUE(playerZone->CheckInputAccessorPlayer());
    EXPECT_FALSE(playerZone->CheckOutputAccessorPlayer());
    // One open direction is enough for the general check: input is allowed and output is not, yet
    // the player is let in.
    EXPECT_TRUE(playerZone->CheckAccessorPlayer());

    auto* npcZone = made->Transform()->Find("TradeZone_NPC")->GameObject()->GetComponent<INPCTradeZone>();
    ASSERT_NE(npcZone, nullptr);
    EXPECT_TRUE(npcZone->CheckInputAccessorNPC(ENPCType::DeliveryMan));
    // The two lists are kept apart: DeliveryMan may bring goods but not take any.
    EXPECT_FALSE(npcZone->CheckOutputAccessorNPC(ENPCType::DeliveryMan));
    EXPECT_TRUE(npcZone->CheckOutputAccessorNPC(ENPCType::Hunter));
    // A cashier is in neither list, so the general check refuses it as well.
    EXPECT_FALSE(npcZone->CheckAccessorNPC(ENPCType::Cashier));

    Engine::GameObject* paymentZone = made->Transform()->Find("PaymentZone_Player")->GameObject();
    ASSERT_NE(paymentZone->GetComponent<IPlayerPaymentZone>(), nullptr);
    // The template names the animator by its object, "PaymentZone_Player", and that name has to
    // resolve to the Animator on the same object.
    EXPECT_EQ(paymentZone->GetComponent<PlayerPaymentZone>()->animator.Get(),
              paymentZone->GetComponent<Engine::Animator>());
    EXPECT_NE(made->Transform()->Find("PaymentZone_NPC")->GameObject()->GetComponent<INPCPaymentZone>(), nullptr);
}

}  // namespace
}  // namespace EconomyTest

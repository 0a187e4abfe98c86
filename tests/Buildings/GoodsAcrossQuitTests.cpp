// What is on its way when the game quits: coins flying from the desk to the player, fruit to
// the player, cans from a kitchen to the player, from the player to a stand, from a kitchen to
// a delivery man and on to a stand, and a guest's purchase. Each case quits the shipped first
// stage at the moment its goods are in the air (or carried by someone the save does not keep),
// starts it again from the save folder, and counts: nothing lost, nothing made.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Buildings/VillageFixture.h"
#include "Buildings/ZonePlaces.h"
#include "Creatures/DeliveryMan.h"
#include "Managers/UnbookedGoods.h"
#include "Managers/VolatileDataManager.h"

namespace {

using namespace BuildingsTest;

// How many units of `item` wait to be booked in `book` of `shelf`.
int Unbooked(SavedBookPlace::BookShelf shelf, const std::string& book, const std::string& item) {
    int units = 0;
    for (const UnbookedGoods::Entry& entry : VolatileDataManager::Instance().Unbooked.Entries())
        if (entry.place.shelf == shelf && entry.place.book == book && entry.itemKey == item) units += entry.count;
    return units;
}
int UnbookedGold() {
    int coins = 0;
    for (const UnbookedGoods::Entry& entry : VolatileDataManager::Instance().Unbooked.Entries())
        if (entry.place.IsGold()) coins += entry.count;
    return coins;
}
constexpr auto Output = &SaveRecord::BuildingOutputItems;
constexpr auto Creatures = &SaveRecord::CreatureItems;

class GoodsAcrossQuit : public VillageEconomy {
protected:
    int Stock(const std::string& building, const std::string& item) {
        const auto& books = Record().BuildingOutputItems;
        const auto book = books.find(building);
        if (book == books.end()) return 0;
        const auto count = book->second.find(item);
        return count == book->second.end() ? 0 : count->second;
    }
    int Carried(const std::string& item) {
        const auto& books = Record().CreatureItems;
        const auto book = books.find("Player");
        if (book == books.end()) return 0;
        const auto count = book->second.find(item);
        return count == book->second.end() ? 0 : count->second;
    }
    std::vector<DeliveryMan*> DeliveryMen() { return stage->scenes->FindObjectsOfType<DeliveryMan>(); }
    bool ADeliveryManCarries() {
        for (DeliveryMan* man : DeliveryMen())
            if (man->HaveAnyItem()) return true;
        return false;
    }
    TradeZone* PlayerTradeOf(const std::string& building) {
        if (auto* kitchen = Building<Kitchen>(building)) return ZoneAt(kitchen->DefaultSetting().TradeZone_Player.Get());
        if (auto* stand = Building<Stand>(building)) return ZoneAt(stand->DefaultSetting().TradeZone_Player.Get());
        if (auto* desk = Building<ManagementDesk>(building))
            return ZoneAt(desk->DefaultSetting().TradeZone_Player.Get());
        return nullptr;
    }

    // Runs until `moment` holds, quits, starts again on the save and answers `total` then
    // and after the restart.
    std::pair<int, int> QuitWhen(const std::function<bool()>& moment, const std::function<int()>& total,
                                 double within = 60.0) {
        EXPECT_TRUE(RunUntil(moment, within)) << "the moment to quit never came";
        const int before = total();
        Quit();
        Start();
        return {before, total()};
    }
};

TEST_F(GoodsAcrossQuit, CoinsFlyingFromTheDeskAreTheGoldOfTheNextRun) {
    for (int coinsInAir : {4, 12}) {
        SCOPED_TRACE(coinsInAir);
        StartWith([](SaveRecord& r) {
            r.Gold = 0;
            r.BuildingOutputItems["ManagementDesk"]["Money"] = 200;
        });
        PayAt(PlayerTradeOf("ManagementDesk"));
        const auto money = [this] { return Gold() + Stock("ManagementDesk", "Money"); };
        ASSERT_EQ(money(), 200);
        const auto [before, after] = QuitWhen([&] { return UnbookedGold() >= coinsInAir; }, money);
        EXPECT_LT(before, 200) << "coins were in the air at the quit";
        EXPECT_EQ(after, 200) << "gold " << Gold() << ", desk " << Stock("ManagementDesk", "Money");
    }
}

TEST_F(GoodsAcrossQuit, FruitFlyingToThePlayerIsInTheBagOfTheNextRun) {
    StartWith([](SaveRecord& r) { r.HuntingZoneActiveStatuses["HuntingZone_A"] = EActiveStatus::Active; });
    HuntingZone* ground = Zone("HuntingZone_A");
    ASSERT_NE(ground, nullptr);
    const auto centre = ZonePlaces::Find(*ground->GameObject(), "centre");
    ASSERT_TRUE(centre);
    stage->player->Transform()->SetPosition(*centre);
    const long long pickedBefore = VolatileDataManager::Instance().Counters.fruitPickedUp;
    ASSERT_TRUE(RunUntil([] { return Unbooked(Creatures, "Player", "Material_A") > 0; }, 60.0));
    const int handedOver = static_cast<int>(VolatileDataManager::Instance().Counters.fruitPickedUp - pickedBefore);
    EXPECT_EQ(Carried("Material_A") + Unbooked(Creatures, "Player", "Material_A"), handedOver);
    Quit();
    Start();
    EXPECT_EQ(Carried("Material_A"), handedOver) << "every fruit handed to the player is in the bag, once";
}

// The player takes cans at a kitchen and gives them at a stand, quitting while one is in the air.
TEST_F(GoodsAcrossQuit, CansFlyingBetweenThePlayerAndABuildingAreBookedOnce) {
    struct Case {
        const char* name;
        const char* building;
        bool playerCarriesThem;  // else the building holds them
    };
    for (const Case& c : {Case{"kitchen to player", "KitchenA_A", false}, Case{"player to stand", "StandA_A", true}}) {
        SCOPED_TRACE(c.name);
        StartWith([&c](SaveRecord& r) {
            r.BuildingActiveStatuses[c.building] = EActiveStatus::Active;
            if (c.playerCarriesThem)
                r.CreatureItems["Player"]["ProductA_A"] = 6;
            else
                r.BuildingOutputItems[c.building]["ProductA_A"] = 6;
        });
        PayAt(PlayerTradeOf(c.building));
        const auto cans = [&] { return Carried("ProductA_A") + Stock(c.building, "ProductA_A"); };
        const std::string to = c.playerCarriesThem ? c.building : "Player";
        const auto shelf = c.playerCarriesThem ? Output : Creatures;
        const auto [before, after] = QuitWhen([&] { return Unbooked(shelf, to, "ProductA_A") > 0; }, cans);
        EXPECT_EQ(before, 5) << "one can was in the air";
        EXPECT_EQ(after, 6);
    }
}

// The delivery man takes cans at the kitchen and carries them to the stand; quit while a can
// flies to him, while he walks with them, and while one flies from him to the stand.
TEST_F(GoodsAcrossQuit, CansWithTheDeliveryManGoBackToTheKitchenOrOnToTheStand) {
    struct Case {
        const char* name;
        std::function<bool()> moment;
    };
    const std::vector<Case> cases = {
        {"flying to him",
         [this] { return !ADeliveryManCarries() && Unbooked(Output, "KitchenA_A", "ProductA_A") > 0; }},
        {"in his bag",
         [this] {
             return ADeliveryManCarries() && Stock("KitchenA_A", "ProductA_A") == 0 &&
                    Unbooked(Output, "StandA_A", "ProductA_A") == 0;
         }},
        {"flying from him to the stand", [] { return Unbooked(Output, "StandA_A", "ProductA_A") > 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(
            [](SaveRecord& r) {
                r.BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Active;
                r.BuildingActiveStatuses["StandA_A"] = EActiveStatus::Active;
                r.BuildingOutputItems["KitchenA_A"]["ProductA_A"] = 4;
            },
            {{"unlock_deliver", 1}});
        ASSERT_FALSE(DeliveryMen().empty());
        const auto cans = [this] { return Stock("KitchenA_A", "ProductA_A") + Stock("StandA_A", "ProductA_A"); };
        const auto [before, after] = QuitWhen(c.moment, cans, 120.0);
        EXPECT_LT(before, 4) << "cans were on their way";
        EXPECT_EQ(after, 4) << "kitchen " << Stock("KitchenA_A", "ProductA_A") << ", stand "
                            << Stock("StandA_A", "ProductA_A");
    }
}

// Guests take cans at the stand and the cashier takes their coins: a can on its way to a guest
// or carried unpaid goes back on the shelf, one paid for is the desk's coins, never both.
TEST_F(GoodsAcrossQuit, AGuestsPurchaseIsEitherBackOnTheShelfOrPaidFor) {
    struct Case {
        const char* name;
        std::function<bool()> moment;
    };
    const RunCounters& counters = VolatileDataManager::Instance().Counters;
    long long soldBefore = 0, paidBefore = 0;
    const std::vector<Case> cases = {
        {"a can flying to a guest",
         [&] { return counters.cansSold == soldBefore && Unbooked(Output, "StandA_A", "ProductA_A") > 0; }},
        {"a guest carrying it unpaid",
         [&] { return counters.cansSold > soldBefore && counters.coinsPaidByGuests == paidBefore; }},
        {"a paid guest walking out with it", [&] { return counters.coinsPaidByGuests > paidBefore; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith([](SaveRecord& r) {
            r.Gold = 0;
            r.BuildingActiveStatuses["StandA_A"] = EActiveStatus::Active;
            r.BuildingOutputItems["StandA_A"]["ProductA_A"] = 6;
        },
                  {{"unlock_sale", 1}});
        soldBefore = counters.cansSold;
        paidBefore = counters.coinsPaidByGuests;
        // An apple can sells for 10 coins.
        const auto worth = [this] { return 10 * Stock("StandA_A", "ProductA_A") + Stock("ManagementDesk", "Money"); };
        ASSERT_EQ(worth(), 60);
        const auto [before, after] = QuitWhen(c.moment, worth, 180.0);
        EXPECT_LT(before, 60) << "a can had left the shelf";
        EXPECT_EQ(after, 60) << "stand " << Stock("StandA_A", "ProductA_A") << ", desk "
                             << Stock("ManagementDesk", "Money");
    }
}

// The ledger on its own: a ticket holds its entry while it lives, moves with it, and a save
// books every entry where it belongs.
TEST(UnbookedGoodsLedger, ATicketHoldsItsEntryUntilReleasedAndASaveBooksEveryEntry) {
    UnbookedGoods ledger;
    UnbookedGoods::Ticket coins = ledger.Hold(SavedBookPlace::Gold(), "Money", 4);
    UnbookedGoods::Ticket can = ledger.Hold(SavedBookPlace::Shelf(Output, "StandA_A"), "ProductA_A", 1);
    EXPECT_FALSE(ledger.Hold(SavedBookPlace::Gold(), "Money", 0)) << "nothing is held for no goods";
    EXPECT_EQ(ledger.Count(), 2u);

    UnbookedGoods::Ticket moved = std::move(can);
    EXPECT_FALSE(can);
    EXPECT_EQ(ledger.Count(), 2u) << "moving a ticket keeps its entry";
    moved.SetCount(3);

    SaveRecord record;
    record.Gold = 10;
    record.BuildingOutputItems["StandA_A"]["ProductA_A"] = 2;
    ledger.BookInto(record);
    EXPECT_EQ(record.Gold, 14);
    EXPECT_EQ(record.BuildingOutputItems["StandA_A"]["ProductA_A"], 5);

    coins.Release();
    { UnbookedGoods::Ticket gone = std::move(moved); }
    EXPECT_TRUE(ledger.Empty()) << "released and destroyed tickets take their entries";

    UnbookedGoods::Ticket huge = ledger.Hold(SavedBookPlace::Gold(), "Money", 100);
    record.Gold = std::numeric_limits<int>::max() - 5;
    ledger.BookInto(record);
    EXPECT_EQ(record.Gold, std::numeric_limits<int>::max()) << "a booked sum stops at the int limit";
}

}  // namespace

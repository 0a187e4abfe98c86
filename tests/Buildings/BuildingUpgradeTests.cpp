// Building upgrades: the levels the save keeps, the values and costs the upgrade tables give
// them, what buying a level spends and changes (a kitchen's storage and lead time, the desk's
// tips and serving time), and the tables' shape.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Buildings/EBuildingAnimatorParameter.h"
#include "Buildings/Payment/ManagementDeskPaymentModule.h"
#include "Buildings/Production/KitchenProductModule.h"
#include "Buildings/Upgrade/UpgradeTable.h"
#include "Creatures/IGuest.h"
#include "Creatures/IPlayer.h"
#include "EconomyFixture.h"
#include "Managers/DataAssets/GameData.h"
#include "Managers/DataManager.h"
#include "UI/Upgrade/UI_Panel_BuildingEnhancement.h"

namespace EconomyTest {
namespace {

using Block = UpgradableBuildingStatsModule::EUpgradeBlock;

// Builds a table in memory the way a loaded one would look. The name matters as much as the cells,
// because UpgradeTable::Check decides by it which columns and values to ask for.
std::unique_ptr<GameData> MakeTable(const std::string& name, std::vector<std::string> columns, GameData::Grid rows) {
    auto table = std::make_unique<GameData>();
    table->SetName(name);
    table->ApplyData(std::move(columns), rows);
    return table;
}

// Small tables that show the edges: storage reaches level 3, the kitchen level 2 at storage
// level 3, speed level 3 waits for kitchen level 2.
class UpgradeTest : public Fixture {
protected:
    // The base fixture is set up first, then the DataManager gets raw pointers to these tables.
    // They have to be in place before a test calls MakeKitchen or MakeDesk, since the stats
    // modules take their values and prices from them.
    void SetUp() override {
        Fixture::SetUp();
        DataManager* data = DataManager::Instance();
        data->KitchenData = Keep(MakeTable("KitchenData", {"Level", "RequiredOption1Level"}, {{"1", "1"}, {"2", "3"}}));
        // ExtraCapacity is the whole addition at that level, not a step on top of the level
        // before. With a base of 20, level 3 holds 20 + 12 = 32, not 20 + 5 + 12 = 37.
        data->KitchenOption1ValueData =
            Keep(MakeTable("KitchenOption1ValueData", {"Level", "ExtraCapacity"}, {{"1", "0"}, {"2", "5"}, {"3", "12"}}));
        // The price in a row is what it takes to reach that row's level: a kitchen at storage
        // level 1 is asked for the 80 of row 2. The 0 in row 1 is therefore never charged.
        data->KitchenOption1CostData =
            Keep(MakeTable("KitchenOption1CostData", {"Level", "Cost"}, {{"1", "0"}, {"2", "80"}, {"3", "100"}}));
        data->KitchenOption2ValueData = Keep(MakeTable("KitchenOption2ValueData", {"Level", "ProductLeadTime"},
                                                       {{"1", "2.0"}, {"2", "1.5"}, {"3", "1.0"}}));
        // These costs are in red gems. RequiredBuildingLevel ties speed to storage: speed level 3
        // needs kitchen level 2, which KitchenData grants only at storage level 3.
        data->KitchenOption2CostData = Keep(MakeTable("KitchenOption2CostData", {"Level", "Cost", "RequiredBuildingLevel"},
                                                      {{"1", "0", "1"}, {"2", "1", "1"}, {"3", "2", "2"}}));
        // The desk has the same chain in a shorter form: tips level 2 makes it a level-2 desk, and
        // only a level-2 desk may buy speed level 2.
        data->ManagementDeskData =
            Keep(MakeTable("ManagementDeskData", {"Level", "RequiredOption1Level"}, {{"1", "1"}, {"2", "2"}}));
        data->ManagementDeskOption1ValueData = Keep(
            MakeTable("ManagementDeskOption1ValueData", {"Level", "RevenueFactor"}, {{"1", "1.0"}, {"2", "1.25"}}));
        data->ManagementDeskOption1CostData =
            Keep(MakeTable("ManagementDeskOption1CostData", {"Level", "Cost"}, {{"1", "0"}, {"2", "50"}}));
        data->ManagementDeskOption2ValueData = Keep(
            MakeTable("ManagementDeskOption2ValueData", {"Level", "PaymentDelayFactor"}, {{"1", "1.0"}, {"2", "0.5"}}));
        data->ManagementDeskOption2CostData =
            Keep(MakeTable("ManagementDeskOption2CostData", {"Level", "Cost", "RequiredBuildingLevel"},
                           {{"1", "0", "1"}, {"2", "1", "2"}}));
    }
    // Takes ownership and hands back the raw pointer the DataManager stores. When the vector grows
    // it moves the unique_ptrs, not the tables they own, so pointers given out earlier stay valid.
    GameData* Keep(std::unique_ptr<GameData> table) {
        tables.push_back(std::move(table));
        return tables.back().get();
    }
    // The record is written before Initialize, which makes the currency manager take up the new
    // balance. In the other order the manager would go on with the old one.
    void SetRedGems(int gems) {
        Record().RedGem = gems;
        CurrencyManager::Instance().Initialize();
    }
    // Gives the saved levels in the order building, option 1, option 2. The lookups use
    // operator[], so asking for a key the record does not have adds it with level 0.
    std::vector<int> Levels(const std::string& key) {
        return {Record().CurrentBuildingLevel[key], Record().CurrentBuildingOption1Level[key],
                Record().CurrentBuildingOption2Level[key]};
    }

    // Owner of the tables that the DataManager refers to by raw pointer, so they last as long as
    // the fixture object does.
    std::vector<std::unique_ptr<GameData>> tables;
};

// Each case writes levels to the record, builds a new kitchen from them and compares the values in
// use, the next values and the prices with the rows of the small tables.
TEST_F(UpgradeTest, AKitchensValuesAndCostsFollowItsSavedLevels) {
    struct Case {
        const char* name;
        // The levels as written to the record, which may lie outside the tables.
        int saved1, saved2;
        int level1, level2;  // the levels in use
        int capacity, nextCapacity, cost1;
        float leadTime, nextLeadTime;
        // The price of the next speed level and the kitchen level it asks for. Both are 0 at the
        // top, where there is no next row.
        int cost2, needsLevel;
    };
    // Worked through for Middle: storage level 2 holds 20 + 5 = 25, and row 3 offers 20 + 12 = 32
    // for 100 gold. Speed level 2 cooks in 1.5 s, and row 3 offers 1.0 s for 2 gems at kitchen
    // level 2.
    const Case cases[] = {
        {"FirstLevels", 1, 1, 1, 1, 20, 25, 80, 2.0f, 1.5f, 1, 1},
        {"Middle", 2, 2, 2, 2, 25, 32, 100, 1.5f, 1.0f, 2, 2},
        // At the top the next value is the current one and nothing more is asked.
        {"TopLevels", 3, 3, 3, 3, 32, 32, 0, 1.0f, 1.0f, 0, 0},
        // A hand-edited save beyond the tables, or below 1, is read within them.
        {"SavedAboveTheTables", 9, 7, 3, 3, 32, 32, 0, 1.0f, 1.0f, 0, 0},
        {"SavedBelowOne", 0, -4, 1, 1, 20, 25, 80, 2.0f, 1.5f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The levels go into the record before MakeKitchen, so that the kitchen is built from this
        // case's levels and not from those of the case before.
        Record().CurrentBuildingOption1Level["KitchenA_A"] = c.saved1;
        Record().CurrentBuildingOption2Level["KitchenA_A"] = c.saved2;
        auto kitchen = MakeKitchen(20);
        const KitchenStatsModule& s = *kitchen->stats;
        EXPECT_EQ(s.CurrentBuildingOption1Level(), c.level1);
        EXPECT_EQ(s.CurrentBuildingOption2Level(), c.level2);
        EXPECT_EQ(s.MaxInventorySize(), c.capacity) << "the data asset's 20 plus the extra storage";
        // The next value is the full capacity with the base of 20 included, not just the extra. It
        // is a float because the same field serves options whose values are fractions, such as the
        // desk's revenue factor.
        EXPECT_FLOAT_EQ(s.NextBuildingOption1Value, static_cast<float>(c.nextCapacity));
        EXPECT_EQ(s.RequiredGoldToUpgradeBuildingOption1, c.cost1);
        EXPECT_FLOAT_EQ(s.ProductLeadTime(), c.leadTime);
        EXPECT_FLOAT_EQ(s.NextBuildingOption2Value, c.nextLeadTime);
        EXPECT_EQ(s.RequiredGoldToUpgradeBuildingOption2, c.cost2);
        EXPECT_EQ(s.RequiredBuildingLevelToUpgradeOption2Level, c.needsLevel);
        // Clamping happens on reading only: a saved 9 is used as level 3 but stays 9 in the
        // record.
        EXPECT_EQ(Record().CurrentBuildingOption1Level["KitchenA_A"], c.saved1) << "the save keeps what it had";
    }
}

TEST_F(UpgradeTest, BuyingStorageSpendsItsGoldOnceAndTheStoresHoldMore) {
    // Enough for the first level and not for the second: 170 - 80 = 90, ten short of the 100 for
    // level 3.
    SetGold(170);
    auto kitchen = MakeKitchen(20);
    std::vector<EBuildingAnimatorParameter> played;
    kitchen->stats->OnTriggetBuildingAnimaiotn = [&](EBuildingAnimatorParameter p) { played.push_back(p); };
    // Counts the change notices. A purchase must send exactly one and a refused click none, which
    // is why it is compared again after the refusal.
    int changes = 0;
    kitchen->stats->OnStatsChanged.Subscribe([&] { ++changes; });
    kitchen->materials->Inventory()["Material_A"] = 20;
    EXPECT_FALSE(kitchen->materials->CanReceiveItem()) << "full at 20";

    EXPECT_TRUE(kitchen->stats->OnClickUpgradeButtonForBuildingOption1());
    // The running balance and the saved one are compared separately, because a purchase has to
    // reach both for the gold to stay spent after a restart.
    EXPECT_EQ(Gold(), 90);
    EXPECT_EQ(Record().Gold, 90);
    EXPECT_EQ(Levels("KitchenA_A"), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(kitchen->stats->MaxInventorySize(), 25);
    EXPECT_TRUE(kitchen->materials->CanReceiveItem()) << "the stores read the new capacity";
    EXPECT_EQ(played, std::vector<EBuildingAnimatorParameter>{EBuildingAnimatorParameter::Upgrade_Coin});
    EXPECT_EQ(changes, 1);

    // 90 gold does not reach the next 100: nothing is spent or raised.
    EXPECT_EQ(kitchen->stats->Option1Block(), Block::NotEnoughCurrency);
    EXPECT_FALSE(kitchen->stats->OnClickUpgradeButtonForBuildingOption1());
    EXPECT_EQ(Gold(), 90);
    EXPECT_EQ(Levels("KitchenA_A"), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(changes, 1);
}

TEST_F(UpgradeTest, TheKitchenLevelFollowsStorageAndOpensTheFasterCooking) {
    // Both balances cover everything bought below: 1000 - 80 - 100 = 820 gold and 5 - 1 - 2 = 2
    // gems. Any refusal on the way therefore comes from a level rule and not from a lack of money.
    SetGold(1000);
    SetRedGems(5);
    auto kitchen = MakeKitchen(20);
    KitchenStatsModule& s = *kitchen->stats;
    std::vector<EBuildingAnimatorParameter> played;
    s.OnTriggetBuildingAnimaiotn = [&](EBuildingAnimatorParameter p) { played.push_back(p); };

    // Speed level 2 asks only for kitchen level 1, so it can be bought before any storage.
    ASSERT_TRUE(s.OnClickUpgradeButtonForBuildingOption2());
    EXPECT_EQ(CurrencyManager::Instance().RedGem(), 4) << "option 2 is paid in red gems";
    EXPECT_EQ(Gold(), 1000);
    EXPECT_FLOAT_EQ(s.ProductLeadTime(), 1.5f);
    // The 4 gems left would pay the price of 2, so the building level is what blocks here.
    EXPECT_EQ(s.Option2Block(), Block::BuildingLevel) << "speed level 3 waits for kitchen level 2";
    EXPECT_FALSE(s.OnClickUpgradeButtonForBuildingOption2());
    EXPECT_EQ(CurrencyManager::Instance().RedGem(), 4);

    // Storage level 2 is not enough to raise the kitchen, since its level 2 asks for storage level
    // 3. The building level has no purchase of its own; it moves as a result of buying storage.
    ASSERT_TRUE(s.OnClickUpgradeButtonForBuildingOption1());
    EXPECT_EQ(s.CurrentBuildingLevel(), 1);
    EXPECT_EQ(s.RequiredBuildingOption1LevelToUpgradeBuildingLevel, 3);
    ASSERT_TRUE(s.OnClickUpgradeButtonForBuildingOption1());
    EXPECT_EQ(s.CurrentBuildingLevel(), 2) << "storage level 3 makes it a level-2 kitchen";
    EXPECT_EQ(s.RequiredBuildingOption1LevelToUpgradeBuildingLevel, 0) << "its top level";
    EXPECT_EQ(Gold(), 820);
    // With 820 gold left the reason is the end of the table, not the balance.
    EXPECT_EQ(s.Option1Block(), Block::MaxLevel);
    EXPECT_FALSE(s.OnClickUpgradeButtonForBuildingOption1());

    // The same click that was refused above now succeeds, because the last storage purchase raised
    // the kitchen to level 2.
    ASSERT_TRUE(s.OnClickUpgradeButtonForBuildingOption2());
    EXPECT_EQ(CurrencyManager::Instance().RedGem(), 2);
    EXPECT_FLOAT_EQ(s.ProductLeadTime(), 1.0f);
    EXPECT_EQ(Levels("KitchenA_A"), (std::vector<int>{2, 3, 3}));
    using P = EBuildingAnimatorParameter;
    // The second coin animation is followed by Upgrade_Cookie, because that purchase also raised
    // the kitchen's level. The refused clicks add nothing to the list.
    EXPECT_EQ(played, (std::vector<P>{P::SpeedUp, P::Upgrade_Coin, P::Upgrade_Coin, P::Upgrade_Cookie, P::SpeedUp}));
}

// A level is bought with exactly its price, in gold or in red gems, and leaves nothing; one
// short buys nothing and spends nothing.
TEST_F(UpgradeTest, ALevelIsBoughtWithExactlyItsPriceAndNotWithOneLess) {
    struct Case {
        const char* name;
        bool gold;  // option 1, else option 2 in red gems
        int balance;
        bool bought;
    };
    const Case cases[] = {
        {"storage for exactly 80 gold", true, 80, true},
        {"storage with 79 gold", true, 79, false},
        {"speed for exactly 1 red gem", false, 1, true},
        {"speed with no red gem", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the case before bought. Otherwise the second storage case would start at
        // level 2 and be asked for 100 gold instead of 80.
        Record().CurrentBuildingOption1Level.clear();
        Record().CurrentBuildingOption2Level.clear();
        // The currency the case does not use is set to 0, so a purchase that drew on the wrong
        // balance could not succeed.
        SetGold(c.gold ? c.balance : 0);
        SetRedGems(c.gold ? 0 : c.balance);
        auto kitchen = MakeKitchen(20);
        KitchenStatsModule& s = *kitchen->stats;
        EXPECT_EQ(c.gold ? s.RequiredGoldToUpgradeBuildingOption1 : s.RequiredGoldToUpgradeBuildingOption2,
                  c.gold ? 80 : 1);
        // The block reason and the click must agree: None is reported exactly when the click goes
        // on to buy.
        EXPECT_EQ((c.gold ? s.Option1Block() : s.Option2Block()) == Block::None, c.bought);
        EXPECT_EQ(c.gold ? s.OnClickUpgradeButtonForBuildingOption1() : s.OnClickUpgradeButtonForBuildingOption2(),
                  c.bought);
        const int left = c.gold ? Gold() : CurrencyManager::Instance().RedGem();
        EXPECT_EQ(left, c.bought ? 0 : c.balance);
        EXPECT_EQ(c.gold ? s.CurrentBuildingOption1Level() : s.CurrentBuildingOption2Level(), c.bought ? 2 : 1);
    }
}

// Speed level 2 asks only for kitchen level 1, which a new kitchen has, so the empty gem balance
// is the one thing that can stop this purchase.
TEST_F(UpgradeTest, TooFewRedGemsBuyNothing) {
    SetRedGems(0);
    auto kitchen = MakeKitchen(20);
    EXPECT_EQ(kitchen->stats->Option2Block(), Block::NotEnoughCurrency);
    EXPECT_FALSE(kitchen->stats->OnClickUpgradeButtonForBuildingOption2());
    EXPECT_EQ(Levels("KitchenA_A"), (std::vector<int>{1, 1, 1}));
    EXPECT_FLOAT_EQ(kitchen->stats->ProductLeadTime(), 2.0f);
}

TEST_F(UpgradeTest, BoughtLevelsAreTheNextRunsLevels) {
    SetGold(500);
    SetRedGems(1);
    {
        // This kitchen is destroyed at the end of the block, so the levels can reach the next one
        // only by way of the record.
        auto kitchen = MakeKitchen(20);
        ASSERT_TRUE(kitchen->stats->OnClickUpgradeButtonForBuildingOption1());
        ASSERT_TRUE(kitchen->stats->OnClickUpgradeButtonForBuildingOption2());
    }
    // A new run builds the kitchen again from the same record.
    auto again = MakeKitchen(20);
    EXPECT_EQ(again->stats->CurrentBuildingOption1Level(), 2);
    EXPECT_EQ(again->stats->MaxInventorySize(), 25);
    EXPECT_FLOAT_EQ(again->stats->ProductLeadTime(), 1.5f);
}

// Speed level 3 has a lead time of 1.0 s against the base of 2.0 s. After about 1.05 s one of the
// two materials is used up; at base speed both would still be there, and a second can would need 2
// s.
TEST_F(UpgradeTest, AFasterKitchenMakesItsCanSooner) {
    Record().CurrentBuildingOption2Level["KitchenA_A"] = 3;
    auto kitchen = MakeKitchen(10);
    Engine::Transform* machine = kitchen->materials->SenderTransform();
    KitchenProductModule production(machine, machine, kitchen->stats.get(), kitchen->materials.get(),
                                    kitchen->products.get(), "Material_A", "ProductA_A", nullptr);
    // Production advances only when it is called, so it is hooked to each frame before time runs.
    EveryFrame([&] { production.Product(); });
    kitchen->materials->Inventory()["Material_A"] = 2;
    Frames(1);
    RunFor(1.05);
    EXPECT_EQ(kitchen->materials->GetItemCount("Material_A"), 1) << "one can made in 1 s, not 2";
    Frames(1);
    kitchen->stats->IncreaseCurrentBuildingOption2Level();  // already at the top: no change
    EXPECT_FLOAT_EQ(production.ProductLeadTime(), 1.0f);
}

TEST_F(UpgradeTest, WithoutTablesABuildingKeepsItsBaseValuesAndOffersNothing) {
    DataManager* data = DataManager::Instance();
    // The tables SetUp installed are taken away before the kitchen is built. The base values then
    // stand alone: capacity 20 from the argument and a lead time of 2 s.
    data->KitchenData = data->KitchenOption1ValueData = data->KitchenOption1CostData = nullptr;
    data->KitchenOption2ValueData = data->KitchenOption2CostData = nullptr;
    SetGold(1000);
    auto kitchen = MakeKitchen(20);
    EXPECT_EQ(kitchen->stats->MaxInventorySize(), 20);
    EXPECT_FLOAT_EQ(kitchen->stats->ProductLeadTime(), 2.f);
    // A table that is not there has a top level of 0, so the option counts as finished. The 1000
    // gold shows that money is not the reason.
    EXPECT_EQ(kitchen->stats->Option1Block(), Block::MaxLevel);
    EXPECT_FALSE(kitchen->stats->OnClickUpgradeButtonForBuildingOption1());
    EXPECT_EQ(Gold(), 1000);
}

TEST_F(UpgradeTest, ThePanelLetsGoOfABuildingThatHasGone) {
    SetGold(1000);
    // The panel component sits on the root and the visible card is a child of it. Hiding the card
    // thus leaves the component's own object active.
    Engine::GameObject* root = scenes.CreateGameObject("UI_Upgrade");
    Engine::GameObject* card = scenes.CreateGameObject("Panel", root->Transform());
    auto* panel = root->AddComponent<UI_Panel_BuildingEnhancement>();
    panel->panel = card;
    auto kitchen = MakeKitchen(20);
    panel->Open(*kitchen->stats, "Apple kitchen");
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(panel->Shows(*kitchen->stats));
    kitchen.reset();  // its stage has been left
    // The panel must notice at once, before any frame has run, that its building is gone. Only the
    // hiding of the card waits for the next frame.
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(panel->UpgradeOption1());
    EXPECT_EQ(Gold(), 1000);
    Frames(1);
    EXPECT_FALSE(card->ActiveSelf()) << "the panel closes by itself";
}

// The desk's service as a guest and the player see it.
class Shopper : public Engine::Component, public IGuest {
public:
    ECreatureType CreatureType() const override { return ECreatureType::NPC; }
    // The call is qualified because a plain Transform() here would find this override again and
    // recurse without end.
    Engine::Transform* Transform() const override { return Component::Transform(); }
    void SetTargetPurchaseQuantity(int) override {}
    void SetDestinations(const Route&) override {}
    std::optional<std::pair<std::string, int>> GetItem() const override { return std::make_pair(key, 1); }
    // Being sent on is the sign that the guest has paid, so the test reads the moment of payment
    // from this counter.
    void CheckNextDestination() override { ++sentOn; }
    void Unregister() override {}
    Engine::GameObject* WaitUi() const override { return nullptr; }
    Engine::WorldBar* FillImg() const override { return nullptr; }
    std::string key = "ProductA_A";
    int sentOn = 0;
};

class Server : public Engine::Component, public IPlayer {
public:
    ECreatureType CreatureType() const override { return ECreatureType::Player; }
    Engine::Transform* Transform() const override { return Component::Transform(); }
    IItemReceiver* PlayerInventoryModule() const override { return nullptr; }
    // The serving time before the desk has its say. The desk multiplies it by its
    // PaymentDelayFactor: 1 s x 0.5 gives the 0.5 s of the Speed case.
    float PaymentDelay() const override { return 1.f; }
};

// Levels go straight into the record, so the rule that speed waits for desk level 2 plays no part
// and each option can be tested alone. For tips, 10 x 1.25 = 12.5 is paid as 13 whole coins.
TEST_F(UpgradeTest, TheDesksTipsRaiseWhatAGuestPaysAndItsSpeedShortensServing) {
    struct Case {
        const char* name;
        int tips, speed;
        int paid;
        double served;  // seconds from the guest's turn to its payment
    };
    const Case cases[] = {
        {"BaseDesk", 1, 1, 10, 1.0},
        {"Tips", 2, 1, 13, 1.0},  // 10 x 1.25, rounded
        {"Speed", 1, 2, 10, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record().CurrentBuildingOption1Level["ManagementDesk"] = c.tips;
        Record().CurrentBuildingOption2Level["ManagementDesk"] = c.speed;
        auto desk = MakeDesk();
        desk->pile->Inventory().clear();  // the pile lives in the record: one case's coins stay
        ManagementDeskPaymentModule payment(desk->stats.get(), desk->pile.get(), "Money");
        auto* guest = scenes.CreateGameObject("Guest")->AddComponent<Shopper>();
        auto* server = scenes.CreateGameObject("Server")->AddComponent<Server>();
        // Leaves only this case's payment tick running once the next line has added it.
        ticker->ticks.clear();
        EveryFrame([&] { payment.Tick(); });
        payment.RegisterPaymentTarget(server, true);
        payment.RegisterPaymentTarget(guest, true);
        Frames(1);
        // The payment is boxed in from both sides: nothing at 0.05 s before the expected time,
        // done at 0.05 s after it. For the Speed case that is 0.45 s and 0.55 s.
        RunFor(c.served - 0.05);
        EXPECT_EQ(guest->sentOn, 0) << "still being served";
        RunFor(0.1);
        EXPECT_EQ(guest->sentOn, 1);
        EXPECT_EQ(CountOf(*desk->pile, "Money"), c.paid);
        // The tick holds a reference to this iteration's payment module, so it has to go before
        // the module is destroyed at the end of the loop body.
        ticker->ticks.clear();
    }
}

// Needs no fixture, because Check works on the one table it is given. It picks its rules by the
// table's name: the same lack of rows is a problem in KitchenData and none in QuestData.
TEST(UpgradeTableShape, TheUpgradeTablesAreCheckedForWhatTheGameReads) {
    struct Case {
        const char* name;
        std::string table;
        std::vector<std::string> columns;
        GameData::Grid rows;
        // Compared word for word and in order. Rows are counted from 1 after the header, so the
        // level 3 that follows level 1 is reported as row 2.
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"Whole", "KitchenOption2ValueData", {"Level", "ProductLeadTime"}, {{"1", "2"}, {"2", "1.5"}}, {}},
        {"AGapInTheLevels",
         "KitchenOption1CostData",
         {"Level", "Cost"},
         {{"1", "0"}, {"3", "80"}},
         {"row 2 after the header, Level: expected 2 (levels count up from 1 in order)"}},
        {"AMissingColumn",
         "ManagementDeskOption2CostData",
         {"Level", "Cost"},
         {{"1", "0"}},
         {"an upgrade table needs the column RequiredBuildingLevel"}},
        {"NoLeadTime",
         "KitchenOption2ValueData",
         {"Level", "ProductLeadTime"},
         {{"1", "0"}},
         {"row 1 after the header, ProductLeadTime: expected a number above 0, got 0"}},
        {"NoRows", "KitchenData", {"Level", "RequiredOption1Level"}, {},
         {"an upgrade table lists level 1 at least; it has no rows"}},
        {"AnotherTable", "QuestData", {"Stage"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = MakeTable(c.table, c.columns, c.rows);
        std::vector<std::string> problems;
        UpgradeTable::Check(*table, problems);
        EXPECT_EQ(problems, c.problems);
    }
}

TEST(UpgradeTableShape, ALevelPastABrokenRowIsNotOffered) {
    // Levels 1 and 2, then a row that breaks the count: the table ends at 2.
    auto table = MakeTable("KitchenOption1CostData", {"Level", "Cost"}, {{"1", "0"}, {"2", "80"}, {"x", "90"}});
    const UpgradeTable levels(table.get());
    // Reading stops at the first row that breaks the count, so the 90 in the third row can never
    // be offered as a price.
    EXPECT_EQ(levels.MaxLevel(), 2);
    EXPECT_EQ(levels.IntValue(2, "Cost", -1), 80);
    // The fallback comes back both for a level past the end and for a column the table does not
    // have. Passing -1 keeps it apart from a real cost of 0.
    EXPECT_EQ(levels.IntValue(3, "Cost", -1), -1);
    EXPECT_EQ(levels.IntValue(1, "NoSuchColumn", -1), -1);
    EXPECT_EQ(UpgradeTable(nullptr).MaxLevel(), 0);
}

}  // namespace
}  // namespace EconomyTest

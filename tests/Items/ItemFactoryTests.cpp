/*
 * Checks the item factory: how a key such as "Material_B" becomes a sprite, and how items are lent
 * from and returned to a shared pool. The fixture prepares sprite tables with deliberate
 * duplicates and a letter-to-fruit mapping, and each test builds its own factory from them. The
 * sprite tables and the pool are reached through singletons that outlive a factory, so several
 * tests look at what one factory leaves behind for the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "ItemTestScene.h"
#include "Items/ItemFactory.h"
#include "Managers/DataManager.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPoolManager.h"

using Engine::Vector3;
using Modules::DesignPatterns::ObjectPools::ObjectPoolManager;

namespace {

class ItemFactoryTest : public ItemTestScene {
protected:
    ItemFactoryTest() {
        // A fixed seed makes the random choice of material variants repeat from run to run.
        Engine::Random::InitState(7);
        stageRoot = scenes.CreateGameObject("Stage");
        // Row order matters: for a repeated type and fruit the earlier row must win, so
        // can_later_row should never show. In a material list with several sprites the first is an
        // icon that items do not display.
        asset.ItemSprites = {
            {EItemType::Material, EStageMaterialType::Orange, {"orange_icon", "orange", "orange_peeled"}},
            {EItemType::ProductA, EStageMaterialType::Orange, {"can_orange"}},
            {EItemType::ProductA, EStageMaterialType::Orange, {"can_later_row"}},
            {EItemType::Material, EStageMaterialType::Apple, {"apple_icon", "apple"}},
            {EItemType::ProductA, EStageMaterialType::Apple, {"can_apple"}},
            {EItemType::Material, EStageMaterialType::Kiwifruit, {"kiwifruit"}},
        };
        asset.CurrencySptites = {{ECurrencyType::Money, "coin"}, {ECurrencyType::Money, "later_coin"}};
    }
    ItemFactory MakeFactory() {
        // Returned as a temporary, the factory is built directly in the caller's variable and is
        // not copied or moved.
        return ItemFactory(stageRoot->Transform(), &asset,
                           {{EMaterialType::A, EStageMaterialType::Orange},
                            {EMaterialType::B, EStageMaterialType::Apple},
                            {EMaterialType::A, EStageMaterialType::Kiwifruit},  // a repeated letter is ignored
                            {EMaterialType::C, EStageMaterialType::Kiwifruit}});
    }
    // The literal has to name the same pool as ItemFactory::PoolKey. Items on loan are not in this
    // list.
    static std::vector<IItem*> IdleItems() { return ObjectPoolManager::Instance().GetAllObjects<IItem>("ItemPool"); }

    Engine::GameObject* stageRoot = nullptr;
};

struct SpriteCase {
    std::string key;
    std::string sprite;
};

TEST_F(ItemFactoryTest, EachKeyShowsTheSpriteOfItsStageFruit) {
    ItemFactory factory = MakeFactory();
    // "ProductA_B" resolves in two steps: B maps to Apple, and the ProductA row for Apple gives
    // can_apple. A key that resolves to nothing must still yield an active item with its type,
    // count and position set, only without a sprite.
    const std::vector<SpriteCase> cases = {
        {"ProductA_A", "can_orange"},  // A is orange here; the first of two rows wins
        {"ProductA_B", "can_apple"},
        {"Material_B", "apple"},
        {"Material_C", "kiwifruit"},  // a one-sprite material list still shows its sprite
        {"Money", "coin"},            // first currency row wins
        {"Money_A", "coin"},          // only the text before the first "_" names a currency
        {"Diamond", ""},              // a currency without a sprite
        {"ProductC_A", ""},           // no list under ProductC_Orange
        {"ProductA", ""},             // no material letter
        {"Nothing", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        IItem* item = factory.GetItem(c.key, 2, {1, 2, 0}, false);
        EXPECT_EQ(static_cast<Item*>(item)->spriteRenderer->Sprite(), c.sprite);
        EXPECT_EQ(item->Type(), c.key);
        EXPECT_EQ(item->Count(), 2);
        EXPECT_EQ(item->Transform()->Position(), (Vector3{1, 2, 0}));
        EXPECT_TRUE(item->Transform()->GameObject()->ActiveSelf());
        // Giving the item back in every pass keeps the 20 pooled items from running down as cases
        // are added.
        factory.ReturnItem(item);
    }
}

TEST_F(ItemFactoryTest, MaterialsDrawTheirVariantsButNeverTheFirstEntry) {
    ItemFactory factory = MakeFactory();
    std::map<std::string, int> seen;
    for (int i = 0; i < 200; ++i) seen[factory.SpriteFor("Material_A")]++;
    // Uses count because operator[] would insert the missing key and spoil the size check below.
    EXPECT_EQ(seen.count("orange_icon"), 0u);
    EXPECT_GT(seen["orange"], 0);
    EXPECT_GT(seen["orange_peeled"], 0);
    // Rules out any third result, such as an empty name.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ItemFactoryTest, ALetterMissingFromTheMappingIsReportedOnceAndShowsNothing) {
    ItemFactory factory = MakeFactory();
    // Starts capturing after the factory exists, so only lines from the two lookups are counted.
    Engine::LogCapture log;
    EXPECT_EQ(factory.SpriteFor("Material_D"), "");
    EXPECT_EQ(factory.SpriteFor("ProductA_D"), "");
    int reports = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("material mapping has no entry for D") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

TEST_F(ItemFactoryTest, EachFactoryReplacesTheSpriteTables) {
    { ItemFactory factory = MakeFactory(); }
    // Plants an entry that no asset row produces; it must be gone after the next factory, which
    // shows that the tables are replaced and not merged.
    DataManager::Instance()->ItemSprites["Stale_Key"] = {"x"};
    asset.ItemSprites = {{EItemType::ProductB, EStageMaterialType::Apple, {"can_b"}}};
    asset.CurrencySptites = {};
    ItemFactory factory = MakeFactory();
    const DataManager* data = DataManager::Instance();
    EXPECT_EQ(data->ItemSprites, (decltype(data->ItemSprites){{"ProductB_Apple", {"can_b"}}}));
    EXPECT_TRUE(data->CurrentcySprites.empty());
}

TEST_F(ItemFactoryTest, ThePoolStartsWithTwentyIdleItemsAndGrowsPastThem) {
    ItemFactory factory = MakeFactory();
    const std::vector<IItem*> idle = IdleItems();
    ASSERT_EQ(idle.size(), 20u);
    for (IItem* item : idle) {
        EXPECT_FALSE(item->Transform()->GameObject()->ActiveSelf());
        EXPECT_EQ(item->Transform()->Position(), Vector3::Zero());
    }

    std::set<IItem*> lent;
    // The set holds distinct pointers, so a size of 21 also proves that no item was lent twice.
    for (int i = 0; i < 21; ++i) lent.insert(factory.GetItem("Money", 1, {}, false));
    EXPECT_EQ(lent.size(), 21u) << "the 21st item is a new one";
    EXPECT_TRUE(IdleItems().empty());
    for (IItem* item : lent) factory.ReturnItem(item);
    EXPECT_EQ(IdleItems().size(), 21u) << "a growing pool keeps every returned item";
}

TEST_F(ItemFactoryTest, AReturnedItemIsParkedUnderTheStageRootWhereItStood) {
    ItemFactory factory = MakeFactory();
    Engine::GameObject* holder = scenes.CreateGameObject("Holder");
    holder->Transform()->SetPosition({5, 1, 0});
    IItem* item = factory.GetItem("ProductA_A", 3, {}, false);
    // Passing false keeps the local position, so the item moves with its new parent to (5, 1, 0).
    // Returning it must then change the parent without moving it in the world.
    item->Transform()->SetParent(holder->Transform(), false);
    factory.ReturnItem(item);

    EXPECT_EQ(item->Transform()->Parent(), stageRoot->Transform());
    ExpectAt(item->Transform()->Position(), {5, 1, 0});
    EXPECT_FALSE(item->Transform()->GameObject()->ActiveSelf());
    EXPECT_EQ(item->Count(), 0);
    EXPECT_EQ(static_cast<Item*>(item)->spriteRenderer->Sprite(), "");
    // Returned items join the end of the idle list.
    EXPECT_EQ(IdleItems().back(), item);
}

TEST_F(ItemFactoryTest, AnItemGivenBackFromItsOwnLandingIsParkedHarmlessly) {
    ItemFactory factory = MakeFactory();
    IItem* item = factory.GetItem("Material_A", 1, {0, 0, 0}, false);
    int landed = 0;
    item->Transfer({0, 0, 0}, Vector3{2, 0, 0}, [&] {
        ++landed;
        // The item goes back to the pool while its own transfer is still calling out, so the
        // transfer code must tolerate an item that is already reset and inactive.
        factory.ReturnItem(item);
    });
    Frames(8, 0.25f);
    // The frames go on after the landing, so a parked item that kept moving or landed again would
    // raise this count.
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(item->Transform()->GameObject()->ActiveSelf());
    EXPECT_EQ(IdleItems().back(), item);
}

TEST_F(ItemFactoryTest, ReturningNothingIsThePoolsError) {
    ItemFactory factory = MakeFactory();
    EXPECT_THROW(factory.ReturnItem(nullptr), std::invalid_argument);
}

TEST_F(ItemFactoryTest, APoolLeftByItsStagesFactoryRefusesToMakeItemsThroughIt) {
    { ItemFactory gone = MakeFactory(); }  // its stage has been left; the pool manager stays
    auto& pools = ObjectPoolManager::Instance();
    ASSERT_TRUE(pools.HasPool(ItemFactory::PoolKey));
    // Takes every idle item and returns none, so the next request cannot be met without making a
    // new one.
    for (int i = 0; i < ItemFactory::DefaultPoolSize; ++i) pools.GetObject<IItem>(ItemFactory::PoolKey, nullptr);
    EXPECT_THROW(pools.GetObject<IItem>(ItemFactory::PoolKey, nullptr), std::runtime_error)
        << "an empty pool must not call into the factory that is gone";

    ItemFactory next = MakeFactory();  // the next stage's factory takes the pool over
    // The old idle items are all still on loan, so this one can only come by way of the new
    // factory.
    IItem* item = next.GetItem("Material_A", 1, Vector3::Zero(), false);
    EXPECT_NE(item, nullptr);
}

}  // namespace

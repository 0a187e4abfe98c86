/*
 * Checks what the stats modules of kitchens, desks and stands derive from a data asset and a
 * custom setting: the string keys of the building and its goods, the capacity, the lead time, and
 * the upgrade levels entered in the save record. A test fills an asset, passes its address to a
 * module's constructor and reads the outcome from the module or from Record(). The asset is
 * declared before the module, so it outlives the pointer handed over.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Buildings/Stats/KitchenStatsModule.h"
#include "Buildings/Stats/ManagementDeskStatsModule.h"
#include "Buildings/Stats/StandStatsModule.h"
#include "EconomyFixture.h"

namespace EconomyTest {
namespace {

class BuildingStatsTest : public Fixture {};

TEST_F(BuildingStatsTest, AKitchensKeysComeFromItsTypeMaterialAndGoods) {
    struct Case {
        EBuildingType type;
        EMaterialType material;
        EItemType output;
        std::string building, input, product;
    };
    const std::vector<Case> cases = {
        {EBuildingType::KitchenB, EMaterialType::C, EItemType::ProductB, "KitchenB_C", "Material_C", "ProductB_C"},
        {EBuildingType::KitchenA, EMaterialType::A, EItemType::ProductA, "KitchenA_A", "Material_A", "ProductA_A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building);
        KitchenDataSO data;
        data.BuildingType = c.type;
        data.BaseInventorySize = 7;
        // Nine differs from the 2 s expected below, so a module that took its lead time from the
        // asset would fail here.
        data.BaseProductLeadTime = 9.f;
        KitchenCustomSetting setting{c.material, EItemType::Material, c.output, {}, {}};
        KitchenStatsModule stats(&data, setting);
        // The keys join names with an underscore: type KitchenB and material C give KitchenB_C,
        // and the same C is appended to both the input and the output goods.
        EXPECT_EQ(stats.BuildingKey(), c.building);
        EXPECT_EQ(stats.InputItemKey(), c.input);
        EXPECT_EQ(stats.OutputItemKey(), c.product);
        EXPECT_EQ(stats.ItemType(), c.output);
        EXPECT_EQ(stats.MaxInventorySize(), 7);
        EXPECT_FLOAT_EQ(stats.ProductLeadTime(), 2.f) << "every kitchen takes 2 s, whatever its data says";
    }
}

TEST_F(BuildingStatsTest, TheDesksKeyIsItsTypeAloneAndItsItemKeysItsCurrency) {
    ManagementDeskDataSO data;
    data.BuildingType = EBuildingType::ManagementDesk;
    for (ECurrencyType currency : {ECurrencyType::Money, ECurrencyType::Gold}) {
        ManagementDeskCustomSetting setting;
        setting.CurrencyType = currency;
        ManagementDeskStatsModule stats(&data, setting);
        EXPECT_EQ(stats.BuildingKey(), "ManagementDesk");
        EXPECT_EQ(stats.InputItemKey(), Engine::EnumToString(currency));
        EXPECT_EQ(stats.OutputItemKey(), Engine::EnumToString(currency));
    }
}

TEST_F(BuildingStatsTest, AStandsKeyIsItsTypeAndMaterialAndItRegistersNoLevels) {
    StandDataSO data;
    data.BuildingType = EBuildingType::StandB;
    StandCustomSetting setting;
    setting.MaterialType = EMaterialType::C;
    StandStatsModule stats(&data, setting);
    EXPECT_EQ(stats.BuildingKey(), "StandB_C");
    EXPECT_EQ(stats.MaterialType(), EMaterialType::C);
    // Levels are entered by the constructor of the upgradable kinds; building a stand must leave
    // the map untouched.
    EXPECT_TRUE(Record().CurrentBuildingLevel.empty());
}

TEST_F(BuildingStatsTest, LevelsAreRegisteredAtOneOnceAndNeverResetByALaterRun) {
    KitchenDataSO kitchenData;
    kitchenData.BuildingType = EBuildingType::KitchenC;
    ManagementDeskDataSO deskData;
    deskData.BuildingType = EBuildingType::ManagementDesk;
    // One of the kitchen's three levels is saved beforehand, so the constructor has to fill in the
    // two missing ones without touching the 4.
    Record().CurrentBuildingOption1Level["KitchenC_B"] = 4;

    KitchenStatsModule kitchen(&kitchenData, {EMaterialType::B, EItemType::Material, EItemType::ProductC, {}, {}});
    ManagementDeskStatsModule desk(&deskData, {});
    for (const auto* levels : {&Record().CurrentBuildingLevel, &Record().CurrentBuildingOption1Level,
                               &Record().CurrentBuildingOption2Level}) {
        // Two entries, one per building: the kitchen's saved option 1 entry is reused, not
        // doubled.
        EXPECT_EQ(levels->size(), 2u);
        EXPECT_EQ(levels->at("ManagementDesk"), 1);
    }
    EXPECT_EQ(Record().CurrentBuildingLevel.at("KitchenC_B"), 1);
    EXPECT_EQ(Record().CurrentBuildingOption1Level.at("KitchenC_B"), 4) << "a saved level stays";

    // A raised level followed by a second module on the same record stands for the next run of the
    // game.
    Record().CurrentBuildingLevel["KitchenC_B"] = 3;
    KitchenStatsModule again(&kitchenData, {EMaterialType::B, EItemType::Material, EItemType::ProductC, {}, {}});
    EXPECT_EQ(Record().CurrentBuildingLevel.at("KitchenC_B"), 3);
}

TEST_F(BuildingStatsTest, AStatsModuleWithoutItsDataAssetIsRefused) {
    EXPECT_THROW(StandStatsModule(nullptr, {}), std::invalid_argument);
    EXPECT_THROW(KitchenStatsModule(nullptr, {}), std::invalid_argument);
}

}  // namespace
}  // namespace EconomyTest

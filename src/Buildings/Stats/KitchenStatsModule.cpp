/*
 * Turns a kitchen's settings and data asset into its keys, fills in the upgrade panel's texts and
 * icons, and tells the upgradable base which tables to use and how to read option 1. The base's
 * UpdateValue works out levels and values through these overrides, and the override here then
 * derives the capacity from the result.
 */
#include "Buildings/Stats/KitchenStatsModule.h"

#include <cmath>
#include <cstdio>

#include "Buildings/Upgrade/UpgradeIcons.h"
#include "Managers/DataManager.h"
#include "Modules/DesignPatterns/Keys/ParserModule.h"

KitchenStatsModule::KitchenStatsModule(const KitchenDataSO* kitchenDataSo,
                                       const KitchenCustomSetting& kitchenCustomSetting)
    : UpgradableBuildingStatsModule(kitchenDataSo),
      _materialType(kitchenCustomSetting.MaterialType),
      _inputItemType(kitchenCustomSetting.InputItemType),
      _outputItemType(kitchenCustomSetting.OutputItemType),
      _buildingKey(ParserModule::ParseEnumToString(BuildingType(), _materialType)),
      _inputItemKey(ParserModule::ParseEnumToString(_inputItemType, _materialType)),
      _outputItemKey(ParserModule::ParseEnumToString(_outputItemType, _materialType)) {
    AddLevelEntries(_buildingKey);
    CurrentBuildingOption2Value = BaseProductLeadTime;
    PanelTitle = "Kitchen";
    Slot1Icon = "cook";
    Slot2Icon = "storage_box";
    Slot3Icon = "stopwatch";
    Slot1Title = "Kitchen level";
    Slot2Title = "Storage";
    Slot3Title = "Cooking time";
    Slot1Category1Title = "Storage";
    Slot1Category2Title = "Cooking";
    Option1TextIconIndex = UpgradeIcons::Storage;
    Option2TextIconIndex = UpgradeIcons::Stopwatch;
    RequiredGoldForUpgradeOption1IconIndex = UpgradeIcons::Gold;
    RequiredRedGemForUpgradeOption2IconIndex = UpgradeIcons::RedGem;
    RequiredBuildingLevelToUpgradeOption2LevelIndex = UpgradeIcons::Kitchen;
    // Runs last and from this constructor: it looks levels up by the key built above, and a call
    // from the base's constructor would not reach the overrides of this class.
    UpdateValue();
}

// The capacity depends on option 1's current value, so the base has to refresh that first.
// Rounding before the cast keeps a float just under a whole number, such as 14.9999, from losing a
// place.
void KitchenStatsModule::UpdateValue() {
    UpgradableBuildingStatsModule::UpdateValue();
    _capacity = static_cast<int>(std::lround(CurrentBuildingOption1Value));
}

float KitchenStatsModule::BaseOption1Value() const { return static_cast<float>(buildingDataSO->BaseInventorySize); }

// The table holds extra places, not totals: a base size of 10 and a cell of 5 give 15.
float KitchenStatsModule::Option1ValueOf(float cell) const {
    return static_cast<float>(buildingDataSO->BaseInventorySize) + cell;
}

std::string KitchenStatsModule::FormatOption1Value(float value) const {
    return std::to_string(std::lround(value));
}

// One decimal place, so 1.5 gives "1.5 s" and 2 gives "2.0 s".
std::string KitchenStatsModule::FormatOption2Value(float value) const {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(value));
    return text;
}

const GameData* KitchenStatsModule::TableAsset(ETable table) const {
    const DataManager* data = DataManager::Instance();
    switch (table) {
        case ETable::Building:
            return data->KitchenData;
        case ETable::Option1Value:
            return data->KitchenOption1ValueData;
        case ETable::Option2Value:
            return data->KitchenOption2ValueData;
        case ETable::Option1Cost:
            return data->KitchenOption1CostData;
        case ETable::Option2Cost:
            return data->KitchenOption2CostData;
    }
    return nullptr;
}

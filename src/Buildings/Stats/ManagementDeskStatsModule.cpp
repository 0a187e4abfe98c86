/*
 * Sets up the desk's keys, panel texts and icons, and names the tables the upgradable base reads
 * its levels, values and costs from. Both options are factors around 1, which the two format
 * methods turn into percentages for display.
 */
#include "Buildings/Stats/ManagementDeskStatsModule.h"

#include <cmath>

#include "Buildings/Upgrade/UpgradeIcons.h"
#include "Managers/DataManager.h"
#include "Modules/DesignPatterns/Keys/ParserModule.h"

// The output key is a copy of the input key, so _inputItemKey has to stay declared before
// _outputItemKey in the class.
ManagementDeskStatsModule::ManagementDeskStatsModule(const ManagementDeskDataSO* managementDeskDataSo,
                                                     const ManagementDeskCustomSetting& managementDeskCustomSetting)
    : UpgradableBuildingStatsModule(managementDeskDataSo),
      _buildingKey(ParserModule::ParseEnumToString(BuildingType())),
      _inputItemKey(ParserModule::ParseEnumToString(managementDeskCustomSetting.CurrencyType)),
      _outputItemKey(_inputItemKey) {
    AddLevelEntries(_buildingKey);
    PanelTitle = "Counter";
    Slot1Icon = "cash_machine";
    Slot2Icon = "money_bag";
    Slot3Icon = "stopwatch";
    Slot1Title = "Counter level";
    Slot2Title = "Tips";
    Slot3Title = "Serving time";
    Slot1Category1Title = "Tips";
    Slot1Category2Title = "Serving";
    Option1TextIconIndex = UpgradeIcons::Tips;
    Option2TextIconIndex = UpgradeIcons::Stopwatch;
    RequiredGoldForUpgradeOption1IconIndex = UpgradeIcons::Gold;
    RequiredRedGemForUpgradeOption2IconIndex = UpgradeIcons::RedGem;
    RequiredBuildingLevelToUpgradeOption2LevelIndex = UpgradeIcons::Desk;
    // Comes after AddLevelEntries and needs the finished key, under which it looks up the saved
    // levels.
    UpdateValue();
}

// Shows the gain over the base factor: 1 gives "+0%" and 1.15 gives "+15%". Rounding matters, as
// 1.15 is stored slightly low and cutting off the fraction would show 14.
std::string ManagementDeskStatsModule::FormatOption1Value(float value) const {
    return "+" + std::to_string(std::lround((value - 1.f) * 100.f)) + "%";
}

// Shows the share of the base delay that is left, not the saving: 0.8 gives "80%".
std::string ManagementDeskStatsModule::FormatOption2Value(float value) const {
    return std::to_string(std::lround(value * 100.f)) + "%";
}

const GameData* ManagementDeskStatsModule::TableAsset(ETable table) const {
    const DataManager* data = DataManager::Instance();
    switch (table) {
        case ETable::Building:
            return data->ManagementDeskData;
        case ETable::Option1Value:
            return data->ManagementDeskOption1ValueData;
        case ETable::Option2Value:
            return data->ManagementDeskOption2ValueData;
        case ETable::Option1Cost:
            return data->ManagementDeskOption1CostData;
        case ETable::Option2Cost:
            return data->ManagementDeskOption2CostData;
    }
    return nullptr;
}

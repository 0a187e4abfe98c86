#include "Buildings/Stats/ManagementDeskStatsModule.h"

#include "Managers/DataManager.h"
#include "Modules/DesignPatterns/Keys/ParserModule.h"

ManagementDeskStatsModule::ManagementDeskStatsModule(const ManagementDeskDataSO* managementDeskDataSo,
                                                     const ManagementDeskCustomSetting& managementDeskCustomSetting)
    : UpgradableBuildingStatsModule(managementDeskDataSo),
      _buildingKey(ParserModule::ParseEnumToString(BuildingType())),
      _inputItemKey(ParserModule::ParseEnumToString(managementDeskCustomSetting.CurrencyType)),
      _outputItemKey(_inputItemKey) {
    AddLevelEntries(_buildingKey);
    CurrentBuildingOption2Value = BaseProductLeadTime;
}

const GameData::Grid* ManagementDeskStatsModule::BuildingData() const {
    return TableOf(DataManager::Instance()->ManagementDeskData);
}
const GameData::Grid* ManagementDeskStatsModule::BuildingOption1ValueData() const {
    return TableOf(DataManager::Instance()->ManagementDeskOption1ValueData);
}
const GameData::Grid* ManagementDeskStatsModule::BuildingOption2ValueData() const {
    return TableOf(DataManager::Instance()->ManagementDeskOption2ValueData);
}
const GameData::Grid* ManagementDeskStatsModule::BuildingOption1CostData() const {
    return TableOf(DataManager::Instance()->ManagementDeskOption1CostData);
}
const GameData::Grid* ManagementDeskStatsModule::BuildingOption2CostData() const {
    return TableOf(DataManager::Instance()->ManagementDeskOption2CostData);
}

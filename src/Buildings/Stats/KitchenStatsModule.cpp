#include "Buildings/Stats/KitchenStatsModule.h"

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
}

const GameData::Grid* KitchenStatsModule::BuildingData() const { return TableOf(DataManager::Instance()->KitchenData); }
const GameData::Grid* KitchenStatsModule::BuildingOption1ValueData() const {
    return TableOf(DataManager::Instance()->KitchenOption1ValueData);
}
const GameData::Grid* KitchenStatsModule::BuildingOption2ValueData() const {
    return TableOf(DataManager::Instance()->KitchenOption2ValueData);
}
const GameData::Grid* KitchenStatsModule::BuildingOption1CostData() const {
    return TableOf(DataManager::Instance()->KitchenOption1CostData);
}
const GameData::Grid* KitchenStatsModule::BuildingOption2CostData() const {
    return TableOf(DataManager::Instance()->KitchenOption2CostData);
}

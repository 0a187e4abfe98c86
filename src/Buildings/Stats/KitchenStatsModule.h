#pragma once
// A kitchen's stats: its keys from its data asset and settings (KitchenB_C takes Material_C
// and makes ProductB_C), its capacity and its lead time. Registers the kitchen's levels in
// the save the first time the kitchen is built.
#include <string>

#include "Buildings/KitchenCustomSetting.h"
#include "Buildings/Stats/IKitchenStatsModule.h"
#include "Buildings/Stats/UpgradableBuildingStatsModule.h"
#include "Items/EItemType.h"
#include "Items/EMaterialType.h"
#include "Items/EStageMaterialType.h"

class KitchenStatsModule : public UpgradableBuildingStatsModule, public IKitchenStatsModule {
public:
    KitchenStatsModule(const KitchenDataSO* kitchenDataSo, const KitchenCustomSetting& kitchenCustomSetting);

    const std::string& BuildingKey() const override { return _buildingKey; }
    const std::string& InputItemKey() const override { return _inputItemKey; }
    const std::string& OutputItemKey() const override { return _outputItemKey; }
    EMaterialType MaterialType() const override { return _materialType; }
    EItemType InputItemType() const { return _inputItemType; }
    EItemType OutputItemType() const { return _outputItemType; }
    // The kind of goods it makes.
    EItemType ItemType() const { return _outputItemType; }
    EStageMaterialType StageMaterialType() const { return _stageMaterialType; }
    float ProductLeadTime() const override { return CurrentBuildingOption2Value; }

    const GameData::Grid* BuildingData() const override;
    const GameData::Grid* BuildingOption1ValueData() const override;
    const GameData::Grid* BuildingOption2ValueData() const override;
    const GameData::Grid* BuildingOption1CostData() const override;
    const GameData::Grid* BuildingOption2CostData() const override;
    void UpdateValue() override {}

private:
    EMaterialType _materialType;
    EItemType _inputItemType;
    EItemType _outputItemType;
    std::string _buildingKey;
    std::string _inputItemKey;
    std::string _outputItemKey;
    EStageMaterialType _stageMaterialType = EStageMaterialType::Apple;
};

#pragma once
// A kitchen's stats: its keys from its data asset and settings (KitchenB_C takes Material_C
// and makes ProductB_C), its capacity and its lead time. Registers the kitchen's levels in
// the save the first time the kitchen is built. Option 1 (gold) adds storage to the data
// asset's capacity, option 2 (red gems) shortens the lead time, 2 seconds at level 1.
#include <string>

#include "Buildings/KitchenCustomSetting.h"
#include "Buildings/Stats/IKitchenStatsModule.h"
#include "Buildings/Stats/UpgradableBuildingStatsModule.h"
#include "Items/EItemType.h"
#include "Items/EMaterialType.h"
#include "Items/EStageMaterialType.h"

class KitchenStatsModule : public UpgradableBuildingStatsModule, public IKitchenStatsModule {
public:
    static constexpr const char* Option1Column_ = "ExtraCapacity";
    static constexpr const char* Option2Column_ = "ProductLeadTime";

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
    // Each store holds this much: the data asset's size plus option 1's extra storage.
    int MaxInventorySize() const override { return _capacity; }

    void UpdateValue() override;

    std::string FormatOption1Value(float value) const override;
    std::string FormatOption2Value(float value) const override;

protected:
    const GameData* TableAsset(ETable table) const override;
    const char* Option1Column() const override { return Option1Column_; }
    const char* Option2Column() const override { return Option2Column_; }
    float BaseOption1Value() const override;
    float BaseOption2Value() const override { return BaseProductLeadTime; }
    float Option1ValueOf(float cell) const override;

private:
    EMaterialType _materialType;
    EItemType _inputItemType;
    EItemType _outputItemType;
    std::string _buildingKey;
    std::string _inputItemKey;
    std::string _outputItemKey;
    EStageMaterialType _stageMaterialType = EStageMaterialType::Apple;
    int _capacity = 0;
};

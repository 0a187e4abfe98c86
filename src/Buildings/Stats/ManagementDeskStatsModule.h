#pragma once
// The desk's stats: its key is its building type alone ("ManagementDesk", whatever its
// currency), and its pile takes and hands out the currency named in its settings. Registers
// the desk's levels in the save the first time it is built.
#include <string>

#include "Buildings/ManagementDeskCustomSetting.h"
#include "Buildings/Stats/IManagementDeskStatsModule.h"
#include "Buildings/Stats/UpgradableBuildingStatsModule.h"

class ManagementDeskStatsModule : public UpgradableBuildingStatsModule, public IManagementDeskStatsModule {
public:
    ManagementDeskStatsModule(const ManagementDeskDataSO* managementDeskDataSo,
                              const ManagementDeskCustomSetting& managementDeskCustomSetting);

    const std::string& BuildingKey() const override { return _buildingKey; }
    const std::string& InputItemKey() const override { return _inputItemKey; }
    const std::string& OutputItemKey() const override { return _outputItemKey; }

    const GameData::Grid* BuildingData() const override;
    const GameData::Grid* BuildingOption1ValueData() const override;
    const GameData::Grid* BuildingOption2ValueData() const override;
    const GameData::Grid* BuildingOption1CostData() const override;
    const GameData::Grid* BuildingOption2CostData() const override;
    void UpdateValue() override {}

private:
    std::string _buildingKey;
    std::string _inputItemKey;
    std::string _outputItemKey;
};

#pragma once
// A stand's stats: its key (StandA_B) from its data asset and material, and its shelf's
// capacity. Stands are not upgradable and register no levels.
#include <string>

#include "Buildings/StandCustomSetting.h"
#include "Buildings/Stats/BuildingStatsModule.h"
#include "Buildings/Stats/IStandStatsModule.h"

class StandStatsModule : public BuildingStatsModule, public IStandStatsModule {
public:
    StandStatsModule(const StandDataSO* standDataSo, const StandCustomSetting& standCustomSetting);

    const std::string& BuildingKey() const override { return _buildingKey; }
    EMaterialType MaterialType() const override { return _materialType; }

private:
    EMaterialType _materialType;
    std::string _buildingKey;
};

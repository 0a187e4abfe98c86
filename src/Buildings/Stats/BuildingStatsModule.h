#pragma once
// Base of the buildings' stats: the building's data asset, its type and key, and the
// capacity of each of its inventories.
#include <functional>
#include <string>

#include "Buildings/EBuildingAnimatorParameter.h"
#include "Buildings/EBuildingType.h"
#include "Creatures/StatsModule.h"
#include "Managers/DataAssets/BuildingDataSO.h"

class BuildingStatsModule : public StatsModule {
public:
    // Throws std::invalid_argument without a data asset: every read goes to it.
    explicit BuildingStatsModule(const BuildingDataSO* buildingDataSo);

    // Declared for building animations; nothing raises it yet.
    std::function<void(EBuildingAnimatorParameter)> OnTriggetBuildingAnimaiotn;

    EBuildingType BuildingType() const { return _buildingType; }
    virtual const std::string& BuildingKey() const = 0;
    // The capacity of each of the building's inventories (a kitchen's grows with its upgrades).
    virtual int MaxInventorySize() const { return buildingDataSO->BaseInventorySize; }

    // Content: lives as long as the content set.
    const BuildingDataSO* const buildingDataSO;

private:
    EBuildingType _buildingType;
};

/*
 * Checks the data asset while initialising buildingDataSO, which is declared before _buildingType,
 * so a null one throws before its type is read.
 */
#include "Buildings/Stats/BuildingStatsModule.h"

#include <stdexcept>

namespace {
const BuildingDataSO* Required(const BuildingDataSO* asset) {
    if (!asset) throw std::invalid_argument("BuildingStatsModule: no building data asset");
    return asset;
}
}  // namespace

BuildingStatsModule::BuildingStatsModule(const BuildingDataSO* buildingDataSo)
    : buildingDataSO(Required(buildingDataSo)), _buildingType(buildingDataSO->BuildingType) {}

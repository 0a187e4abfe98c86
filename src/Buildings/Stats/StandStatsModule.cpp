/*
 * Builds the stand's key once the base holds the building type and _materialType is set, as it
 * joins both.
 */
#include "Buildings/Stats/StandStatsModule.h"

#include "Modules/DesignPatterns/Keys/ParserModule.h"

StandStatsModule::StandStatsModule(const StandDataSO* standDataSo, const StandCustomSetting& standCustomSetting)
    : BuildingStatsModule(standDataSo),
      _materialType(standCustomSetting.MaterialType),
      _buildingKey(ParserModule::ParseEnumToString(BuildingType(), _materialType)) {}

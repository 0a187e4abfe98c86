#include "Buildings/Stats/UpgradableBuildingStatsModule.h"

#include "Managers/GameManager.h"

void UpgradableBuildingStatsModule::AddLevelEntries(const std::string& buildingKey) {
    GameManager* game = GameManager::InstanceIfAny();
    if (!game) return;
    SaveRecord& record = game->SaveRecord();
    record.CurrentBuildingLevel.try_emplace(buildingKey, 1);
    record.CurrentBuildingOption1Level.try_emplace(buildingKey, 1);
    record.CurrentBuildingOption2Level.try_emplace(buildingKey, 1);
}

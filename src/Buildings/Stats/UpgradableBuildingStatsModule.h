#pragma once
// Stats of a building that could be upgraded (kitchens and the desk). The fields are the
// surface of a building-upgrade panel; the game has no such panel yet, so nothing fills them
// and the upgrade operations do nothing. Only the lead time (option 2) is set and read.
#include <string>

#include "Buildings/Stats/BuildingStatsModule.h"
#include "Buildings/Stats/IBuildingStatsModule.h"
#include "Managers/DataAssets/GameData.h"

class UpgradableBuildingStatsModule : public BuildingStatsModule, public virtual IBuildingStatsModule {
public:
    // Every kitchen takes this long per product, whatever its data asset says.
    static constexpr float BaseProductLeadTime = 2.f;

    using BuildingStatsModule::BuildingStatsModule;

    float CurrentBuildingOption1Value = 0.f;
    float CurrentBuildingOption2Value = 0.f;
    int MaxBuildingOption1Level = 0;
    int MaxBuildingOption2Level = 0;
    float NextBuildingOption1Value = 0.f;
    float NextBuildingOption2Value = 0.f;
    int RequiredGoldToUpgradeBuildingOption1 = 0;
    int RequiredGoldToUpgradeBuildingOption2 = 0;
    int RequiredBuildingLevelToUpgradeOption2Level = 0;
    int RequiredBuildingOption1LevelToUpgradeBuildingLevel = 0;
    std::string PanelTitle;
    // Sprite names.
    std::string Slot1Icon;
    std::string Slot2Icon;
    std::string Slot3Icon;
    std::string Slot1Title;
    std::string Slot2Title;
    std::string Slot3Title;
    std::string Slot1Category1Title;
    std::string Slot1Category2Title;
    int Option1TextIconIndex = 0;
    int Option2TextIconIndex = 0;
    int RequiredGoldForUpgradeOption1IconIndex = 0;
    int RequiredRedGemForUpgradeOption2IconIndex = 0;
    int RequiredBuildingLevelToUpgradeOption2LevelIndex = 0;

    // The building's tables, [row][column]; null when the data holder has no such table.
    virtual const GameData::Grid* BuildingData() const = 0;
    virtual const GameData::Grid* BuildingOption1ValueData() const = 0;
    virtual const GameData::Grid* BuildingOption2ValueData() const = 0;
    virtual const GameData::Grid* BuildingOption1CostData() const = 0;
    virtual const GameData::Grid* BuildingOption2CostData() const = 0;
    virtual void UpdateValue() = 0;

    // The upgrade panel's operations, waiting for the panel.
    void UpdateDefaultValue() {}
    void GetUIBuildingEnhancement() {}
    void ReturnUIBuildingEnhancement() {}
    void OnClickUpgradeButtonForBuildingOption1() {}
    void OnClickUpgradeButtonForBuildingOption2() {}
    void IncreaseCurrentBuildingOption1Level() {}
    void IncreaseCurrentBuildingOption2Level() {}
    void UpdateBuildingStatsModule() { CurrentBuildingOption2Value = BaseProductLeadTime; }

protected:
    // Level 1 under the key in each of the save's three level maps, unless a level is already
    // saved there.
    static void AddLevelEntries(const std::string& buildingKey);
    static const GameData::Grid* TableOf(const GameData* table) { return table ? table->GetData() : nullptr; }
};

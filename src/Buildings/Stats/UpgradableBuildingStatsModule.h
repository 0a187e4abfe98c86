#pragma once
// Stats of a building that can be upgraded (kitchens and the desk). Three levels are kept in
// the save record under the building's key: option 1, bought with gold; option 2, bought with
// red gems; and the building's own level, which rises by itself when option 1 reaches the level
// its next row asks for and which option 2's higher levels ask for in turn. The values and
// costs come from the building's five upgrade tables (see content/README.md); the public fields
// are the upgrade panel's surface and are filled from the levels and tables by UpdateValue.
// Without its tables a building keeps its base values and offers no upgrade.
#include <memory>
#include <string>

#include "Buildings/Stats/BuildingStatsModule.h"
#include "Buildings/Stats/IBuildingStatsModule.h"
#include "Engine/Core/Event.h"
#include "Managers/DataAssets/GameData.h"

class UpgradableBuildingStatsModule : public BuildingStatsModule, public virtual IBuildingStatsModule {
public:
    // Every kitchen takes this long per product at option-2 level 1.
    static constexpr float BaseProductLeadTime = 2.f;

    // The upgrade tables, by what they hold.
    enum class ETable { Building, Option1Value, Option2Value, Option1Cost, Option2Cost };
    // What keeps an option from being raised now.
    enum class EUpgradeBlock { None, MaxLevel, BuildingLevel, NotEnoughCurrency };

    // Table columns: the building table's RequiredOption1Level (the option-1 level at which the
    // building reaches the row's level), the cost tables' Cost (what it takes to reach the
    // row's level), and option 2's RequiredBuildingLevel.
    static constexpr const char* RequiredOption1LevelColumn = "RequiredOption1Level";
    static constexpr const char* CostColumn = "Cost";
    static constexpr const char* RequiredBuildingLevelColumn = "RequiredBuildingLevel";

    using BuildingStatsModule::BuildingStatsModule;

    // The panel's surface: values at the current and the next level, what the next level costs
    // (option 2's cost is in red gems, whatever the field's name says), what it waits for, the
    // top levels, and the titles and icons (sprite names; icon indices of the rich-text sheet).
    float CurrentBuildingOption1Value = 0.f;
    float CurrentBuildingOption2Value = 0.f;
    int MaxBuildingOption1Level = 1;
    int MaxBuildingOption2Level = 1;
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
    const GameData::Grid* BuildingData() const { return TableOf(TableAsset(ETable::Building)); }
    const GameData::Grid* BuildingOption1ValueData() const { return TableOf(TableAsset(ETable::Option1Value)); }
    const GameData::Grid* BuildingOption2ValueData() const { return TableOf(TableAsset(ETable::Option2Value)); }
    const GameData::Grid* BuildingOption1CostData() const { return TableOf(TableAsset(ETable::Option1Cost)); }
    const GameData::Grid* BuildingOption2CostData() const { return TableOf(TableAsset(ETable::Option2Cost)); }
    // Reads the levels from the save record and the tables, and fills the surface.
    virtual void UpdateValue();

    // The levels in use: the saved ones, within 1 and the tables' top levels.
    int CurrentBuildingLevel() const { return _buildingLevel; }
    int CurrentBuildingOption1Level() const { return _option1Level; }
    int CurrentBuildingOption2Level() const { return _option2Level; }
    int MaxBuildingLevel() const { return _maxBuildingLevel; }
    EUpgradeBlock Option1Block() const;
    EUpgradeBlock Option2Block() const;

    // How the panel writes a value of option 1 or 2 ("26", "1.6 s", "+10%").
    virtual std::string FormatOption1Value(float value) const = 0;
    virtual std::string FormatOption2Value(float value) const = 0;

    // Re-reads levels and tables (the surface at the current levels).
    void UpdateDefaultValue() { UpdateValue(); }
    // Opens the upgrade panel on this building, and takes it away again.
    void GetUIBuildingEnhancement();
    void ReturnUIBuildingEnhancement();
    // The panel's buttons: pay the next level's cost (gold, red gems) once and raise the level,
    // then play the building's upgrade animation. False, and nothing paid, when the option is
    // blocked (top level, building level too low, or too little to pay with).
    bool OnClickUpgradeButtonForBuildingOption1();
    bool OnClickUpgradeButtonForBuildingOption2();
    // One level more, without paying; the building's level follows option 1.
    void IncreaseCurrentBuildingOption1Level();
    void IncreaseCurrentBuildingOption2Level();
    void UpdateBuildingStatsModule() { UpdateValue(); }

    // Raised after every change of a level, once the values follow it.
    Engine::Event<> OnStatsChanged;
    // Expires with the module: whoever keeps a pointer to it past the call (the upgrade
    // panel) checks this before using it.
    std::weak_ptr<const void> AliveToken() const { return _alive; }

protected:
    virtual const GameData* TableAsset(ETable table) const = 0;
    // The value columns of options 1 and 2 and their values without a table.
    virtual const char* Option1Column() const = 0;
    virtual const char* Option2Column() const = 0;
    virtual float BaseOption1Value() const = 0;
    virtual float BaseOption2Value() const = 0;
    // What the building makes of an option's table cell (a kitchen adds its extra capacity to
    // its base one).
    virtual float Option1ValueOf(float cell) const { return cell; }

    // Level 1 under the key in each of the save's three level maps, unless a level is already
    // saved there.
    static void AddLevelEntries(const std::string& buildingKey);
    static const GameData::Grid* TableOf(const GameData* table) { return table ? table->GetData() : nullptr; }

private:
    float Option1At(int level) const;
    float Option2At(int level) const;
    int RequiredOption1LevelFor(int buildingLevel) const;
    void StoreLevels() const;
    void RaiseBuildingLevelIfDue();
    void Changed();

    int _buildingLevel = 1;
    int _option1Level = 1;
    int _option2Level = 1;
    int _maxBuildingLevel = 1;
    std::shared_ptr<const void> _alive = std::make_shared<char>();
};

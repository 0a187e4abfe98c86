/*
 * Works out an upgradable building's levels, values and prices from its tables and the save, and
 * carries out its two upgrades. UpdateValue fills the members that the block checks and the
 * upgrades rely on, so it has to run before them. An upgrade checks its block, takes the currency,
 * raises and stores the level, refreshes the values and then tells the listeners. The options meet
 * in the building level: option 1 raises it, and option 2 may have to wait for it.
 */
#include "Buildings/Stats/UpgradableBuildingStatsModule.h"

#include <algorithm>

#include "Buildings/Upgrade/UpgradeTable.h"
#include "Managers/CurrencyManager.h"
#include "Managers/GameManager.h"
#include "UI/Upgrade/UI_Panel_BuildingEnhancement.h"

namespace {

// Null while there is no GameManager. Loading and storing are then skipped, and the levels live in
// this module's members alone.
SaveRecord* Record() {
    GameManager* game = GameManager::InstanceIfAny();
    return game ? &game->SaveRecord() : nullptr;
}

// A building without an entry counts as level 1, and looking it up adds no entry.
int SavedLevel(const std::map<std::string, int>& levels, const std::string& key) {
    const auto it = levels.find(key);
    return it == levels.end() ? 1 : it->second;
}

}  // namespace

// try_emplace leaves an existing entry alone, so building the same kind again keeps its saved
// levels.
void UpgradableBuildingStatsModule::AddLevelEntries(const std::string& buildingKey) {
    SaveRecord* record = Record();
    if (!record) return;
    record->CurrentBuildingLevel.try_emplace(buildingKey, 1);
    record->CurrentBuildingOption1Level.try_emplace(buildingKey, 1);
    record->CurrentBuildingOption2Level.try_emplace(buildingKey, 1);
}

// A table cell goes through Option1ValueOf, which may add to it, as the kitchen does with its base
// size. The fallback is already a full value and skips that step.
float UpgradableBuildingStatsModule::Option1At(int level) const {
    const UpgradeTable table(TableAsset(ETable::Option1Value));
    const std::optional<double> cell = table.Value(level, Option1Column());
    return cell ? Option1ValueOf(static_cast<float>(*cell)) : BaseOption1Value();
}

float UpgradableBuildingStatsModule::Option2At(int level) const {
    const UpgradeTable table(TableAsset(ETable::Option2Value));
    return table.FloatValue(level, Option2Column(), BaseOption2Value());
}

// Without a cell the answer is 1, which every option 1 level meets.
int UpgradableBuildingStatsModule::RequiredOption1LevelFor(int buildingLevel) const {
    const UpgradeTable table(TableAsset(ETable::Building));
    return table.IntValue(buildingLevel, RequiredOption1LevelColumn, 1);
}

void UpgradableBuildingStatsModule::UpdateValue() {
    // A level can only go as high as both its value and its cost table reach; without the
    // tables there is level 1 alone, at the base values.
    const auto top = [this](ETable values, ETable costs) {
        // Values up to level 10 with costs up to 8 give 8. The outer max keeps the result at 1 or
        // more, as std::clamp below needs an upper bound that is not under its lower one.
        return std::max(1, std::min(UpgradeTable(TableAsset(values)).MaxLevel(), UpgradeTable(TableAsset(costs)).MaxLevel()));
    };
    MaxBuildingOption1Level = top(ETable::Option1Value, ETable::Option1Cost);
    MaxBuildingOption2Level = top(ETable::Option2Value, ETable::Option2Cost);
    _maxBuildingLevel = std::max(1, UpgradeTable(TableAsset(ETable::Building)).MaxLevel());

    // Saved levels are used within range and stay in the record as they are (a later table may
    // reach them again).
    if (const SaveRecord* record = Record()) {
        const std::string& key = BuildingKey();
        _buildingLevel = SavedLevel(record->CurrentBuildingLevel, key);
        _option1Level = SavedLevel(record->CurrentBuildingOption1Level, key);
        _option2Level = SavedLevel(record->CurrentBuildingOption2Level, key);
    }
    _buildingLevel = std::clamp(_buildingLevel, 1, _maxBuildingLevel);
    _option1Level = std::clamp(_option1Level, 1, MaxBuildingOption1Level);
    _option2Level = std::clamp(_option2Level, 1, MaxBuildingOption2Level);

    CurrentBuildingOption1Value = Option1At(_option1Level);
    CurrentBuildingOption2Value = Option2At(_option2Level);
    // At the top level next equals current, so the next value repeats the current one.
    const int next1 = std::min(_option1Level + 1, MaxBuildingOption1Level);
    const int next2 = std::min(_option2Level + 1, MaxBuildingOption2Level);
    NextBuildingOption1Value = Option1At(next1);
    NextBuildingOption2Value = Option2At(next2);
    const UpgradeTable cost1(TableAsset(ETable::Option1Cost));
    const UpgradeTable cost2(TableAsset(ETable::Option2Cost));
    // Nothing to pay or wait for at the top level.
    const bool top1 = _option1Level >= MaxBuildingOption1Level;
    const bool top2 = _option2Level >= MaxBuildingOption2Level;
    // The price stands in the row of the level being bought: going from 3 to 4 reads row 4. A
    // negative cell counts as 0.
    RequiredGoldToUpgradeBuildingOption1 = top1 ? 0 : std::max(0, cost1.IntValue(next1, CostColumn, 0));
    // Holds red gems despite its name: Option2Block compares it with the red gem balance.
    RequiredGoldToUpgradeBuildingOption2 = top2 ? 0 : std::max(0, cost2.IntValue(next2, CostColumn, 0));
    RequiredBuildingLevelToUpgradeOption2Level = top2 ? 0 : std::max(1, cost2.IntValue(next2, RequiredBuildingLevelColumn, 1));
    RequiredBuildingOption1LevelToUpgradeBuildingLevel =
        _buildingLevel >= _maxBuildingLevel ? 0 : RequiredOption1LevelFor(_buildingLevel + 1);
}

// The top level is tested first because the price is 0 there and the currency test would pass.
UpgradableBuildingStatsModule::EUpgradeBlock UpgradableBuildingStatsModule::Option1Block() const {
    if (_option1Level >= MaxBuildingOption1Level) return EUpgradeBlock::MaxLevel;
    if (CurrencyManager::Instance().Gold() < RequiredGoldToUpgradeBuildingOption1) return EUpgradeBlock::NotEnoughCurrency;
    return EUpgradeBlock::None;
}

// When both the building level and the red gems fall short, the building level is the reason
// given.
UpgradableBuildingStatsModule::EUpgradeBlock UpgradableBuildingStatsModule::Option2Block() const {
    if (_option2Level >= MaxBuildingOption2Level) return EUpgradeBlock::MaxLevel;
    if (_buildingLevel < RequiredBuildingLevelToUpgradeOption2Level) return EUpgradeBlock::BuildingLevel;
    if (CurrencyManager::Instance().RedGem() < RequiredGoldToUpgradeBuildingOption2)
        return EUpgradeBlock::NotEnoughCurrency;
    return EUpgradeBlock::None;
}

bool UpgradableBuildingStatsModule::OnClickUpgradeButtonForBuildingOption1() {
    if (Option1Block() != EUpgradeBlock::None) return false;
    // Pay before raising the level: the raise runs UpdateValue, which replaces this price with the
    // next level's. With prices of 100 and then 150, the other order would take 150.
    CurrencyManager::Instance().RemoveCurrency(ECurrencyType::Gold, RequiredGoldToUpgradeBuildingOption1);
    IncreaseCurrentBuildingOption1Level();
    return true;
}

bool UpgradableBuildingStatsModule::OnClickUpgradeButtonForBuildingOption2() {
    if (Option2Block() != EUpgradeBlock::None) return false;
    CurrencyManager::Instance().RemoveCurrency(ECurrencyType::RedGem, RequiredGoldToUpgradeBuildingOption2);
    IncreaseCurrentBuildingOption2Level();
    return true;
}

// Takes no payment itself; the click method has done that by now.
void UpgradableBuildingStatsModule::IncreaseCurrentBuildingOption1Level() {
    if (_option1Level >= MaxBuildingOption1Level) return;
    ++_option1Level;
    const int before = _buildingLevel;
    RaiseBuildingLevelIfDue();
    // Store before UpdateValue, which reads the levels back from the save and would otherwise undo
    // the raise.
    StoreLevels();
    UpdateValue();
    if (OnTriggetBuildingAnimaiotn) {
        OnTriggetBuildingAnimaiotn(EBuildingAnimatorParameter::Upgrade_Coin);
        if (_buildingLevel > before) OnTriggetBuildingAnimaiotn(EBuildingAnimatorParameter::Upgrade_Cookie);
    }
    Changed();
}

// The building level is not looked at here, since it depends on option 1 alone.
void UpgradableBuildingStatsModule::IncreaseCurrentBuildingOption2Level() {
    if (_option2Level >= MaxBuildingOption2Level) return;
    ++_option2Level;
    StoreLevels();
    UpdateValue();
    if (OnTriggetBuildingAnimaiotn) OnTriggetBuildingAnimaiotn(EBuildingAnimatorParameter::SpeedUp);
    Changed();
}

// Loops because one step can be enough for several levels: if building levels 2 and 3 both ask for
// option 1 level 5, reaching 5 lifts the building from 1 to 3.
void UpgradableBuildingStatsModule::RaiseBuildingLevelIfDue() {
    while (_buildingLevel < _maxBuildingLevel && _option1Level >= RequiredOption1LevelFor(_buildingLevel + 1))
        ++_buildingLevel;
}

void UpgradableBuildingStatsModule::StoreLevels() const {
    SaveRecord* record = Record();
    if (!record) return;
    const std::string& key = BuildingKey();
    record->CurrentBuildingLevel[key] = _buildingLevel;
    record->CurrentBuildingOption1Level[key] = _option1Level;
    record->CurrentBuildingOption2Level[key] = _option2Level;
}

void UpgradableBuildingStatsModule::Changed() { OnStatsChanged.Invoke(); }

void UpgradableBuildingStatsModule::GetUIBuildingEnhancement() {
    if (UI_Panel_BuildingEnhancement* panel = UI_Panel_BuildingEnhancement::Find()) panel->Open(*this);
}

// Closes the panel only while it shows this building; one opened for another building stays.
void UpgradableBuildingStatsModule::ReturnUIBuildingEnhancement() {
    if (UI_Panel_BuildingEnhancement* panel = UI_Panel_BuildingEnhancement::Find(); panel && panel->Shows(*this))
        panel->Close();
}

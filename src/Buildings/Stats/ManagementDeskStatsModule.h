#pragma once
// The desk's stats: its key is its building type alone ("ManagementDesk", whatever its
// currency), and its pile takes and hands out the currency named in its settings. Registers
// the desk's levels in the save the first time it is built. Option 1 (gold) raises what a
// guest pays (tips, a factor on the price), option 2 (red gems) shortens serving (a factor on
// the player's and the cashier's delay); both are 1 at level 1.
#include <string>

#include "Buildings/ManagementDeskCustomSetting.h"
#include "Buildings/Stats/IManagementDeskStatsModule.h"
#include "Buildings/Stats/UpgradableBuildingStatsModule.h"

class ManagementDeskStatsModule : public UpgradableBuildingStatsModule, public IManagementDeskStatsModule {
public:
    static constexpr const char* Option1Column_ = "RevenueFactor";
    static constexpr const char* Option2Column_ = "PaymentDelayFactor";

    ManagementDeskStatsModule(const ManagementDeskDataSO* managementDeskDataSo,
                              const ManagementDeskCustomSetting& managementDeskCustomSetting);

    const std::string& BuildingKey() const override { return _buildingKey; }
    const std::string& InputItemKey() const override { return _inputItemKey; }
    const std::string& OutputItemKey() const override { return _outputItemKey; }
    // What a guest pays is its goods' price times this.
    float RevenueFactor() const { return CurrentBuildingOption1Value; }
    // Serving a guest takes the server's delay times this.
    float PaymentDelayFactor() const { return CurrentBuildingOption2Value; }


    std::string FormatOption1Value(float value) const override;
    std::string FormatOption2Value(float value) const override;

protected:
    const GameData* TableAsset(ETable table) const override;
    const char* Option1Column() const override { return Option1Column_; }
    const char* Option2Column() const override { return Option2Column_; }
    float BaseOption1Value() const override { return 1.f; }
    float BaseOption2Value() const override { return 1.f; }

private:
    std::string _buildingKey;
    std::string _inputItemKey;
    std::string _outputItemKey;
};

#pragma once
// A building that can be upgraded at its upgrade pad (kitchens and the desk).
class UpgradableBuildingStatsModule;

class IUpgradableBuilding {
public:
    virtual ~IUpgradableBuilding() = default;
    // Null before the building is set up.
    virtual UpgradableBuildingStatsModule* UpgradeStatsModule() = 0;
    // Whether upgrades can be bought now (a kitchen once it is open).
    virtual bool IsUpgradable() const = 0;
};

#pragma once

// Marks the stats modules that carry an upgrade panel's surface (kitchens and the desk).
class IBuildingStatsModule {
public:
    virtual ~IBuildingStatsModule() = default;
};

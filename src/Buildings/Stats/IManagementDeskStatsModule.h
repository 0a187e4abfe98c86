#pragma once
#include <string>

#include "Buildings/Stats/IBuildingStatsModule.h"

// The desk's stats: its key and the currency key its pile takes and hands out.
class IManagementDeskStatsModule : public virtual IBuildingStatsModule {
public:
    virtual const std::string& BuildingKey() const = 0;
    virtual const std::string& InputItemKey() const = 0;
    virtual const std::string& OutputItemKey() const = 0;
};

#pragma once
// A kitchen's stats as its modules read them: its keys, its material and the lead time.
#include <string>

#include "Buildings/Stats/IBuildingStatsModule.h"
#include "Items/EMaterialType.h"

class IKitchenStatsModule : public virtual IBuildingStatsModule {
public:
    virtual const std::string& BuildingKey() const = 0;
    virtual const std::string& InputItemKey() const = 0;
    virtual const std::string& OutputItemKey() const = 0;
    virtual EMaterialType MaterialType() const = 0;
    // Seconds to make one product.
    virtual float ProductLeadTime() const = 0;
};

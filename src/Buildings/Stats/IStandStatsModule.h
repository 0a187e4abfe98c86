#pragma once
#include <string>

#include "Items/EMaterialType.h"

// A stand's stats: its key and its material.
class IStandStatsModule {
public:
    virtual ~IStandStatsModule() = default;
    virtual const std::string& BuildingKey() const = 0;
    virtual EMaterialType MaterialType() const = 0;
};

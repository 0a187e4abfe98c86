#pragma once
#include <map>
#include <string>

#include "Engine/Core/Object.h"

class BuildingZone;
class IItemFactory;

class IBuildingController {
public:
    virtual ~IBuildingController() = default;
    virtual void RegisterReference(IItemFactory* itemFactory) = 0;
    virtual void Initialize() = 0;
    // Building key -> building; the first building with a key is the one listed.
    virtual const std::map<std::string, Engine::Ref<BuildingZone>>& Buildings() const = 0;
};

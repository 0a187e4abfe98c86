#pragma once
#include <map>
#include <string>
#include <vector>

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
    // The listed buildings in the order they were added: kitchens in spawn-point order, then
    // the stands, then the desk (delivery dispatch visits kitchens in this order).
    virtual const std::vector<Engine::Ref<BuildingZone>>& BuildingsInOrder() const = 0;
};

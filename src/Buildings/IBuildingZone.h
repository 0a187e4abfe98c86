#pragma once
// A kitchen, stand or the desk as the stage and the workers see it.
#include <string>

#include "Modules/DesignPatterns/Singletons/IInitializable.h"

namespace Engine {
class Transform;
}

class IBuildingZone : public Modules::DesignPatterns::Singletons::IInitializable<> {
public:
    virtual const std::string& BuildingKey() const = 0;
    virtual const std::string& InputItemKey() const = 0;
    virtual const std::string& OutputItemKey() const = 0;
    // Where non-player characters walk to use the building.
    virtual Engine::Transform* TradeZoneNpcTransform() const = 0;
};

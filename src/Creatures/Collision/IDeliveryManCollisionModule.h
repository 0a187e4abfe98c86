#pragma once
// A delivery man's collision module as the delivery man sees it.
#include <functional>
#include <string>

#include "Engine/Core/Event.h"

class INPCTradeZone;
namespace Engine {
class Collider2D;
}

class IDeliveryManCollisionModule {
public:
    // Whether a zone of the building with this key is where the delivery man is heading.
    using CompareWithTarget = std::function<bool(const std::string& buildingKey)>;

    virtual ~IDeliveryManCollisionModule() = default;

    // (zone, true) on touching a zone of the building it is heading for, (zone, false) on
    // leaving that zone.
    virtual Engine::Event<INPCTradeZone*, bool>& OnTriggerTradeZone() = 0;
    // The owner answers the destination question; an empty function takes the answer away.
    virtual void SetOnCompareWithTarget(CompareWithTarget compare) = 0;

    virtual void OnContactEnter(Engine::Collider2D* other) = 0;
    virtual void OnContactExit(Engine::Collider2D* other) = 0;
};

#pragma once
#include "Engine/Core/Math.h"

class IDeliveryMan;

// Lends delivery men out of their pool.
class IDeliveryManFactory {
public:
    virtual ~IDeliveryManFactory() = default;
    // A delivery man shown free at the mesh point nearest `startPosition`; null when the
    // pool can make none.
    virtual IDeliveryMan* GetDeliveryMan(Engine::Vector3 startPosition) = 0;
};

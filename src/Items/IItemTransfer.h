#pragma once
// Sends an item along its arc to a fixed point or to a holder that may keep moving.
#include <functional>

#include "Engine/Core/Math.h"
#include "Engine/Core/Transform.h"

class IItemTransfer {
public:
    virtual ~IItemTransfer() = default;
    // Flies from pointA to a fixed pointB; onArrived runs once on landing.
    virtual void Transfer(Engine::Vector3 pointA, Engine::Vector3 pointB, std::function<void()> onArrived) = 0;
    // Flies from pointA to wherever pointB is, following it until landing.
    virtual void Transfer(Engine::Vector3 pointA, Engine::Transform* pointB, std::function<void()> onArrived) = 0;
};

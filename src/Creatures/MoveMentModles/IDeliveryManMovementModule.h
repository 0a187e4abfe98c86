#pragma once
#include "Engine/Core/Math.h"
#include "Modules/DesignPatterns/Singletons/IInitializable.h"

namespace MoveMentModles {

// What a delivery man calls on its movement: placing it, walking to a point, holding and
// releasing its agent, and the per-frame and per-step work.
class IDeliveryManMovementModule : public Modules::DesignPatterns::Singletons::IInitializable<Engine::Vector3> {
public:
    virtual void Tick() = 0;
    virtual void FixedTick() = 0;
    virtual void SetDestination(Engine::Vector3 destination) = 0;
    // False holds the agent where it is; true lets it walk on.
    virtual void ActivateNavMeshAgent(bool value) = 0;
};

}  // namespace MoveMentModles

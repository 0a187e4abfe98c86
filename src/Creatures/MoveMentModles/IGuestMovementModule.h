#pragma once
// How a guest walks its route: one stop at a time over the navigation mesh, with the stop's
// arrival action run once when it gets there.
#include <functional>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Modules/DesignPatterns/Singletons/IInitializable.h"

namespace MoveMentModles {

// One stop of a route: the building key (empty for the exit), where to walk, what to do there.
struct GuestDestination {
    std::string Key;
    Engine::Ref<Engine::Transform> Target;
    std::function<void()> OnArrived;
};

class IGuestMovementModule : public Modules::DesignPatterns::Singletons::IInitializable<Engine::Vector3> {
public:
    virtual void SetDestination(const GuestDestination& destination) = 0;
    // False stops the agent where it is; true lets it walk its path.
    virtual void ActivateNavMeshAgent(bool value) = 0;
    virtual void Tick() = 0;
    virtual void FixedTick() = 0;
};

}  // namespace MoveMentModles

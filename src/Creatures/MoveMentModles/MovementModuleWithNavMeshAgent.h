#pragma once
#include "Creatures/MoveMentModles/IMovementModuleWithNavMeshAgent.h"
#include "Creatures/MoveMentModles/MovementModule.h"

namespace MoveMentModles {

// Base of the guests' and delivery men's movement.
class MovementModuleWithNavMeshAgent : public MovementModule, public IMovementModuleWithNavMeshAgent {
protected:
    MovementModuleWithNavMeshAgent() = default;
};

}  // namespace MoveMentModles

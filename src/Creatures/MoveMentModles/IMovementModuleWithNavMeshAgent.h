#pragma once
#include "Creatures/MoveMentModles/IMovementModule.h"

namespace MoveMentModles {

// Walks navigation-mesh paths (guests, delivery men).
class IMovementModuleWithNavMeshAgent : public virtual IMovementModule {};

}  // namespace MoveMentModles

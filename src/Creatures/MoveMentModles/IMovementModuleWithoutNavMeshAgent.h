#pragma once
#include "Creatures/MoveMentModles/IMovementModule.h"

namespace MoveMentModles {

// Moves freely, stopped by walls (the player, monsters).
class IMovementModuleWithoutNavMeshAgent : public virtual IMovementModule {};

}  // namespace MoveMentModles

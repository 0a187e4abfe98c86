/*
 * Common base of the movement modules, inheriting IMovementModule virtually so each contains it
 * once.
 */
#pragma once
#include "Creatures/MoveMentModles/IMovementModule.h"

namespace MoveMentModles {

class MovementModule : public virtual IMovementModule {
protected:
    MovementModule() = default;
};

}  // namespace MoveMentModles

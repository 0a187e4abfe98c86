#pragma once
// Where something is drawn this frame. Bodies move in fixed steps and frames come at their own
// pace, so a body is drawn between the places of the last two steps; everything under it (its
// sprite, shadow, labels, bars) is drawn with it. Drawing and the camera read this; the game,
// casts, triggers and saves read the transform.
#include "Engine/Core/Math.h"

namespace Engine {

class Transform;

// The transform's world position, moved back along the last step of the body it is on by the
// part of that step the frame has not reached yet. Without a physics world, or off moving
// bodies, its position.
Vector3 DrawnPosition(const Transform* transform);

}  // namespace Engine

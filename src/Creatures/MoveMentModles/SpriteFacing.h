#pragma once
// Creatures are drawn facing one side and mirrored for the other: a sprite turns to the side
// its creature moves to and keeps it while the creature moves straight up or down or stands.
#include <cmath>

#include "Engine/Core/Transform.h"

namespace MoveMentModles {

// Turns `sprite` (may be null) to the side of `horizontal`; `facingRight` holds the side
// between calls, so the scale is written only when the side changes.
inline void FaceSideOf(float horizontal, bool& facingRight, Engine::Transform* sprite) {
    if (horizontal == 0.f) return;
    const bool faceRight = horizontal > 0.f;
    if (faceRight == facingRight) return;
    facingRight = faceRight;
    if (!sprite) return;
    Engine::Vector3 scale = sprite->LocalScale();
    scale.x = faceRight ? std::fabs(scale.x) : -std::fabs(scale.x);
    sprite->SetLocalScale(scale);
}

}  // namespace MoveMentModles

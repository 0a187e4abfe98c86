#pragma once
// The result of a 2D cast: empty (collider null) when nothing was hit.
#include "Engine/Core/Math.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;         // where the cast shape first touches the collider
    Vector2 normal;        // surface normal at the hit, pointing back towards the caster
    Vector2 centroid;      // centre of the cast shape at the moment of the hit
    float distance = 0.f;  // travelled before the hit
    float fraction = 0.f;  // distance / cast distance (0 when the cast starts touching)

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* Rigidbody() const;
    Engine::Transform* Transform() const;
};

}  // namespace Engine

/*
 * Gives the shared collider code a box scaled by its object, and marks the shape changed when its
 * size does.
 */
#include "Engine/Physics/BoxCollider2D.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"

namespace Engine {

void BoxCollider2D::SetSize(Vector2 value) {
    if (_size == value) return;
    _size = value;
    MarkShapeChanged();
}

ColliderShape BoxCollider2D::Shape() const {
    Vector3 s = GameObject() ? Transform()->LossyScale() : Vector3(1, 1, 1);
    Vector2 scale{std::fabs(s.x), std::fabs(s.y)};
    ColliderShape shape;
    // The centre keeps the scale's sign, so mirroring moves it across; extents stay positive: size
    // (2, 4) at scale (-3, 1) gives (3, 2).
    shape.center = {Offset().x * s.x, Offset().y * s.y};
    shape.halfExtents = {std::fabs(_size.x) * .5f * scale.x, std::fabs(_size.y) * .5f * scale.y};
    return shape;
}

void BoxCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    Field(v, "size", _size, WorldLength());
}

}  // namespace Engine

/*
 * Gives the shared collider code a circle scaled by its object, and marks the shape changed when
 * its radius does.
 */
#include "Engine/Physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"

namespace Engine {

void CircleCollider2D::SetRadius(float value) {
    if (_radius == value) return;
    _radius = value;
    MarkShapeChanged();
}

ColliderShape CircleCollider2D::Shape() const {
    Vector3 s = GameObject() ? Transform()->LossyScale() : Vector3(1, 1, 1);
    ColliderShape shape;
    shape.isCircle = true;
    shape.center = {Offset().x * s.x, Offset().y * s.y};
    // The larger axis scale wins, keeping the shape a circle: radius 0.5 at scale (2, -3) gives
    // 1.5.
    shape.radius = std::fabs(_radius) * std::max(std::fabs(s.x), std::fabs(s.y));
    return shape;
}

void CircleCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    Field(v, "radius", _radius, WorldLength());
}

}  // namespace Engine

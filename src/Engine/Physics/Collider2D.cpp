/*
 * Holds what box and circle colliders share: joining and leaving the physics world, reporting
 * shape changes to it, and working out bounds and the owning body. Subclasses supply Shape(),
 * which the bounds are computed from. Enabling and disabling do nothing when no world is current.
 */
#include "Engine/Physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RaycastHit2D.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace Engine {

void Collider2D::SetIsTrigger(bool value) {
    if (_isTrigger == value) return;
    _isTrigger = value;
    MarkShapeChanged();
}

void Collider2D::SetOffset(Vector2 value) {
    if (_offset == value) return;
    _offset = value;
    MarkShapeChanged();
}

void Collider2D::MarkShapeChanged() {
    if (_proxy)
        if (auto* world = PhysicsWorld::Current()) world->MarkShapeChanged(this);
}

Bounds Collider2D::Bounds() const {
    if (!GameObject()) return {};
    ColliderShape s = Shape();
    Vector3 c = Transform()->TransformPoint(Vector3(0, 0, 0));
    Quaternion q = Transform()->Rotation();
    // Shape() has already scaled the offset, so here it is only rotated and added to the object's
    // position.
    Vector2 center = Vector2(c) + Vector2(q * Vector3(s.center));
    if (s.isCircle) return {Vector3(center), Vector3(2 * s.radius, 2 * s.radius, 0)};
    // A turned box: the bounds hold all four corners.
    float r = q.zDegrees * Mathf::Deg2Rad, cs = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
    Vector2 h = s.halfExtents;
    // Half extents (2, 1) turned by 90 degrees become (1, 2).
    Vector2 e{h.x * cs + h.y * sn, h.x * sn + h.y * cs};
    return {Vector3(center), Vector3(2 * e.x, 2 * e.y, 0)};
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (!GameObject()) return nullptr;
    // The search starts at this object and climbs, so the nearest usable body wins. A disabled
    // body, or one about to be destroyed, is passed over and the climb goes on to the parents.
    for (const Engine::Transform* t = Transform(); t; t = t->Parent())
        for (const auto& c : t->GameObject()->Components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->Enabled() && !rb->IsDestroyRequested())
                return rb;
    return nullptr;
}

const std::string& Collider2D::Tag() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string untagged = "Untagged";
    return GameObject() ? GameObject()->Tag() : untagged;
}

bool Collider2D::CompareTag(std::string_view t) const { return Tag() == t; }

void Collider2D::Reflect(FieldVisitor& v) {
    Field(v, "isTrigger", _isTrigger);
    Field(v, "offset", _offset, WorldCoordinate());
}

void Collider2D::OnEnable() {
    if (auto* world = PhysicsWorld::Current()) world->AddCollider(this);
}

void Collider2D::OnDisable() {
    if (auto* world = PhysicsWorld::Current()) world->RemoveCollider(this);
}

// A cast that met nothing leaves the collider null, so both accessors answer null.
Rigidbody2D* RaycastHit2D::Rigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }
Transform* RaycastHit2D::Transform() const { return collider ? collider->Transform() : nullptr; }

}  // namespace Engine

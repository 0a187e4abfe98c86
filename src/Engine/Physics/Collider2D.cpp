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

Bounds Collider2D::bounds() const {
    if (!gameObject()) return {};
    ColliderShape s = Shape();
    Vector3 c = transform()->TransformPoint(Vector3(0, 0, 0));
    Quaternion q = transform()->rotation();
    Vector2 center = Vector2(c) + Vector2(q * Vector3(s.center));
    if (s.isCircle) return {Vector3(center), Vector3(2 * s.radius, 2 * s.radius, 0)};
    // A turned box: the bounds hold all four corners.
    float r = q.zDegrees * Mathf::Deg2Rad, cs = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
    Vector2 h = s.halfExtents;
    Vector2 e{h.x * cs + h.y * sn, h.x * sn + h.y * cs};
    return {Vector3(center), Vector3(2 * e.x, 2 * e.y, 0)};
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!gameObject()) return nullptr;
    for (const Transform* t = transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->enabled() && !rb->IsDestroyRequested())
                return rb;
    return nullptr;
}

const std::string& Collider2D::tag() const {
    static const std::string untagged = "Untagged";
    return gameObject() ? gameObject()->tag() : untagged;
}

bool Collider2D::CompareTag(std::string_view t) const { return tag() == t; }

void Collider2D::Reflect(FieldVisitor& v) {
    Field(v, "isTrigger", _isTrigger);
    Field(v, "offset", _offset);
}

void Collider2D::OnEnable() {
    if (auto* world = PhysicsWorld::Current()) world->AddCollider(this);
}

void Collider2D::OnDisable() {
    if (auto* world = PhysicsWorld::Current()) world->RemoveCollider(this);
}

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace Engine

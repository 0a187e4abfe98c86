#pragma once
// Base of the box and circle colliders. A collider with an enabled Rigidbody2D on its object or
// a parent moves with that body; any other collider is static. Trigger contacts are reported
// when at least one side is a trigger; two solid colliders never touch (the game blocks
// movement with its own casts).
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace Engine {

class Rigidbody2D;
namespace detail {
struct ColliderProxy;
}

// The collider's shape in its object's space, already scaled by the object's world scale.
struct ColliderShape {
    bool isCircle = false;
    Vector2 center;       // offset from the object's position (unrotated)
    Vector2 halfExtents;  // box
    float radius = 0.f;   // circle
};

class Collider2D : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 value);

    // World-space axis-aligned bounds; computed from the transform, so valid without a world.
    Engine::Bounds Bounds() const;
    // The enabled body this collider moves with, or null for a static collider.
    Rigidbody2D* AttachedRigidbody() const;

    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    virtual ColliderShape Shape() const = 0;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this when their size changes so the world rebuilds the shape.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;
    detail::ColliderProxy* _proxy = nullptr;
    bool _isTrigger = false;
    Vector2 _offset;
};

}  // namespace Engine

#pragma once
// The physics world of one world's frame loop: keeps a body for every active collider, follows
// the objects' transforms, steps the simulation after FixedUpdate and then delivers trigger
// enter/stay/exit to the components of both sides.
#include <cstddef>
#include <memory>
#include <span>

#include "Engine/Core/EngineSystem.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Math.h"
#include "Engine/Physics/RaycastHit2D.h"

namespace Engine {

class Collider2D;
class Component;
class Rigidbody2D;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current world's (see World); null when no world runs.
    static PhysicsWorld* Current();

    void OnFixedStep(float dt) override;
    void OnAdvance(float dt) override;  // debug outlines

    RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, LayerMask layerMask,
                            const Component* ignore) const;
    int OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angle, LayerMask layerMask,
                           std::span<Collider2D*> results) const;
    int OverlapCircleNonAlloc(Vector2 center, float radius, LayerMask layerMask, std::span<Collider2D*> results) const;

    size_t ColliderCount() const;
    size_t TouchingPairCount() const;

    // Called by the components.
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    void MarkShapeChanged(Collider2D* collider);
    void OnRigidbodyChanged(Rigidbody2D* body);
    void QueueMove(Rigidbody2D* body);

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine

/*
 * Keeps a body's position in its object's transform and lets moves wait for the physics step.
 * MovePosition stores a target and queues the body with the current world; ApplyPendingMove later
 * carries it out through SetPosition. Changes of type, enabling and disabling are passed on to the
 * world.
 */
#include "Engine/Physics/Rigidbody2D.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {

void Rigidbody2D::SetBodyType(ERigidbodyType2D type) {
    if (_bodyType == type) return;
    _bodyType = type;
    if (auto* world = PhysicsWorld::Current(); world && IsActiveAndEnabled()) world->OnRigidbodyChanged(this);
}

Vector2 Rigidbody2D::Position() const { return GameObject() ? Vector2(Transform()->Position()) : Vector2{}; }

void Rigidbody2D::SetPosition(Vector2 p) {
    // A teleport cancels a waiting move, so a body still queued finds nothing to apply.
    _hasPendingMove = false;
    _gliding = false;
    if (!GameObject()) return;
    Vector3 old = Transform()->Position();
    Transform()->SetPosition(Vector3(p.x, p.y, old.z));
}

void Rigidbody2D::MovePosition(Vector2 p) {
    _pendingPosition = p;
    _hasPendingMove = true;
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        ApplyPendingMove();  // no step to wait for
        return;
    }
    // Queued once; further calls before the step only overwrite the target.
    if (!_queuedInWorld) {
        _queuedInWorld = true;
        world->QueueMove(this);
    }
}

void Rigidbody2D::ApplyPendingMove() {
    // Cleared even if the move was cancelled, or later moves would never be queued.
    _queuedInWorld = false;
    if (!_hasPendingMove) return;
    SetPosition(_pendingPosition);
}

void Rigidbody2D::Reflect(FieldVisitor& v) { Field(v, "bodyType", _bodyType); }

void Rigidbody2D::OnEnable() {
    if (auto* world = PhysicsWorld::Current()) world->OnRigidbodyChanged(this);
}

void Rigidbody2D::OnDisable() {
    if (auto* world = PhysicsWorld::Current()) world->OnRigidbodyChanged(this);
}

}  // namespace Engine

#pragma once
// A body that moves: creatures carry one so their colliders take part in trigger contacts.
// Rotation is fixed and there is no gravity; the game moves bodies itself (MovePosition or
// the transform), the physics step never pushes them.
#include "Engine/Core/Component.h"
#include "Engine/Core/Enum.h"
#include "Engine/Core/Math.h"

namespace Engine {

CANNERY_ENUM(ERigidbodyType2D, Dynamic, Kinematic, Static)

class Rigidbody2D : public Component {
public:
    ERigidbodyType2D BodyType() const { return _bodyType; }
    void SetBodyType(ERigidbodyType2D type);

    // The body's position is its object's world position.
    Vector2 Position() const;
    // Teleports now: the next step sees the body only at the new place, and it is drawn there
    // at once (it does not glide from the old one).
    void SetPosition(Vector2 position);
    // Moves the body at the next fixed step (at once when no physics world runs). The last call
    // before the step wins.
    void MovePosition(Vector2 position);
    bool HasPendingMove() const { return _hasPendingMove; }

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void ApplyPendingMove();

    ERigidbodyType2D _bodyType = ERigidbodyType2D::Dynamic;
    Vector2 _pendingPosition;
    bool _hasPendingMove = false;
    bool _queuedInWorld = false;
    // Where the last fixed step took the body from and to, while it is drawn between them.
    Vector2 _stepFrom, _stepTo;
    bool _gliding = false;
};

}  // namespace Engine

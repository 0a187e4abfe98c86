#pragma once
// Free movement with walls: each step is cast one axis at a time, and an axis whose cast hits
// a wall is dropped whole, so a body pushed diagonally into a wall slides along it. A step that
// would leave the body where it was because a part caught a corner (a post's end, a tree's
// box) glances off it instead: the part is turned along the corner and taken if that way is
// clear and still goes the way the body is pushed, so a body pushed straight at a post's edge
// slips past it rather than stopping dead.
#include "Creatures/MoveMentModles/IMovementModuleWithoutNavMeshAgent.h"
#include "Creatures/MoveMentModles/MovementModule.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Math.h"

namespace Engine {
class BoxCollider2D;
class Rigidbody2D;
}  // namespace Engine

namespace MoveMentModles {

class MovementModuleWithoutNavMeshAgent : public MovementModule, public IMovementModuleWithoutNavMeshAgent {
public:
    // The layers that block movement.
    void SetCollisionLayerMask(int layerMask) { _collisionLayerMask = layerMask; }

protected:
    MovementModuleWithoutNavMeshAgent() = default;

    int CollisionLayerMask() const { return _collisionLayerMask; }
    // The moving body's box: its offset and height shape the cast.
    virtual Engine::BoxCollider2D* BoxCollider2D() const = 0;

    // Moves `body` by `move` this step. Each blocked axis reflects `direction` about the wall's
    // normal (monsters keep walking that way; the player passes a copy).
    void MoveWithCollision(Engine::Rigidbody2D* body, Engine::Vector2 move, Engine::Vector2& direction);

private:
    // Casts the box's circle from `origin` along `part`; true when a wall is in the way, with the
    // wall's normal there.
    bool HandleCollision(const Engine::BoxCollider2D* box, const Engine::Rigidbody2D* body, Engine::Vector2 origin,
                         Engine::Vector2 part, Engine::Vector2& direction, Engine::Vector2* normal = nullptr) const;
    // `part` turned along the surface it struck (normal `normal`) when that way is clear and
    // still goes the way of the step `move`; zero otherwise.
    Engine::Vector2 Glance(const Engine::BoxCollider2D* box, const Engine::Rigidbody2D* body, Engine::Vector2 origin,
                           Engine::Vector2 part, Engine::Vector2 normal, Engine::Vector2 move) const;

    int _collisionLayerMask = 0;
};

}  // namespace MoveMentModles

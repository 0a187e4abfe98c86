#pragma once
// Free movement with walls: each step is cast one axis at a time, and an axis whose cast hits
// a wall is dropped whole, so a body pushed diagonally into a wall slides along it.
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
    // Casts the box's circle from `origin` along `part`; true when a wall is in the way.
    bool HandleCollision(const Engine::BoxCollider2D* box, const Engine::Rigidbody2D* body, Engine::Vector2 origin,
                         Engine::Vector2 part, Engine::Vector2& direction) const;

    int _collisionLayerMask = 0;
};

}  // namespace MoveMentModles

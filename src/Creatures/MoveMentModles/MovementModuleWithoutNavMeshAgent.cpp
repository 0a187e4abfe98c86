#include "Creatures/MoveMentModles/MovementModuleWithoutNavMeshAgent.h"

#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace MoveMentModles {

namespace {
constexpr float DirectionEpsilon = 1e-5f;
}

void MovementModuleWithoutNavMeshAgent::MoveWithCollision(Engine::Rigidbody2D* body, Engine::Vector2 move,
                                                          Engine::Vector2& direction) {
    if (!body) return;
    const Engine::BoxCollider2D* box = BoxCollider2D();
    const Engine::Vector2 p = body->Position();

    Engine::Vector2 h{move.x, 0.f};
    if (HandleCollision(box, body, p, h, direction)) h = {0.f, 0.f};
    // The vertical cast starts where the horizontal part has already taken the body.
    Engine::Vector2 v{0.f, move.y};
    if (HandleCollision(box, body, p + h, v, direction)) v = {0.f, 0.f};

    body->MovePosition(p + h + v);
}

bool MovementModuleWithoutNavMeshAgent::HandleCollision(const Engine::BoxCollider2D* box,
                                                        const Engine::Rigidbody2D* body, Engine::Vector2 origin,
                                                        Engine::Vector2 part, Engine::Vector2& direction) const {
    // Without a box there is nothing to cast with: the body moves unblocked.
    if (!box) return false;
    const float distance = part.Magnitude();
    const Engine::Vector2 castDirection = distance > DirectionEpsilon ? part / distance : Engine::Vector2{0.f, 0.f};
    const Engine::ColliderShape shape = box->Shape();
    // The circle is as tall as the box; no skin width, so a blocked part is dropped whole.
    const float radius = shape.halfExtents.y;
    const Engine::RaycastHit2D hit = Engine::Physics2D::CircleCast(
        origin + shape.center, radius, castDirection, distance, Engine::LayerMask(_collisionLayerMask), body);
    if (!hit) return false;
    const Engine::Vector2 n = hit.normal;
    direction = direction - 2.f * Engine::Vector2::Dot(direction, n) * n;
    return true;
}

}  // namespace MoveMentModles

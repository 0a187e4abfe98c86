#include "Creatures/MoveMentModles/MovementModuleWithoutNavMeshAgent.h"

#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace MoveMentModles {

namespace {
constexpr float DirectionEpsilon = 1e-5f;
// A glance shorter than this is no glance: a square hit on a wall's face leaves nothing along
// it, and a body a hair off a corner's edge is not nudged by rounding.
constexpr float GlanceEpsilon = 1e-5f;
}  // namespace

void MovementModuleWithoutNavMeshAgent::MoveWithCollision(Engine::Rigidbody2D* body, Engine::Vector2 move,
                                                          Engine::Vector2& direction) {
    if (!body) return;
    const Engine::BoxCollider2D* box = BoxCollider2D();
    const Engine::Vector2 p = body->Position();

    Engine::Vector2 h{move.x, 0.f}, hNormal;
    const bool hBlocked = HandleCollision(box, body, p, h, direction, &hNormal);
    if (hBlocked) h = {0.f, 0.f};
    // The vertical cast starts where the horizontal part has already taken the body.
    Engine::Vector2 v{0.f, move.y}, vNormal;
    const bool vBlocked = HandleCollision(box, body, p + h, v, direction, &vNormal);
    if (vBlocked) v = {0.f, 0.f};

    // Stopped dead with somewhere to go: a part that caught a corner glances off it.
    if ((hBlocked || vBlocked) && h == Engine::Vector2::Zero() && v == Engine::Vector2::Zero()) {
        if (hBlocked) h = Glance(box, body, p, {move.x, 0.f}, hNormal, move);
        if (h == Engine::Vector2::Zero() && vBlocked) v = Glance(box, body, p, {0.f, move.y}, vNormal, move);
    }

    body->MovePosition(p + h + v);
}

Engine::Vector2 MovementModuleWithoutNavMeshAgent::Glance(const Engine::BoxCollider2D* box,
                                                          const Engine::Rigidbody2D* body, Engine::Vector2 origin,
                                                          Engine::Vector2 part, Engine::Vector2 normal,
                                                          Engine::Vector2 move) const {
    // What is left of the part along the surface where it struck: nothing against a face met
    // square, some of it round a corner; taken only the way the body is pushed.
    const Engine::Vector2 glance = part - Engine::Vector2::Dot(part, normal) * normal;
    if (glance.Magnitude() <= GlanceEpsilon || Engine::Vector2::Dot(glance, move) <= 0.f) return {0.f, 0.f};
    // The turn is cast too; it does not turn the walking direction again.
    Engine::Vector2 unused;
    return HandleCollision(box, body, origin, glance, unused) ? Engine::Vector2{0.f, 0.f} : glance;
}

bool MovementModuleWithoutNavMeshAgent::HandleCollision(const Engine::BoxCollider2D* box,
                                                        const Engine::Rigidbody2D* body, Engine::Vector2 origin,
                                                        Engine::Vector2 part, Engine::Vector2& direction,
                                                        Engine::Vector2* normal) const {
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
    if (normal) *normal = n;
    return true;
}

}  // namespace MoveMentModles

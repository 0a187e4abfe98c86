#pragma once
// The physics world of one world's frame loop: keeps a body for every active collider, follows
// the objects' transforms, steps the simulation after FixedUpdate and then delivers trigger
// enter/stay/exit to the components of both sides.
//
// Bodies move in fixed steps (the game's 50 a second) and frames come at their own pace (at 60
// a second one frame in six has no step). Bodies are therefore drawn between the places of the last two
// steps, by how far the frame is into the next step (see DrawnPosition); the simulation, casts
// and saves keep the stepped places. The world follows the loop's fixed-step accumulator, so
// it is added to its loop before the loop's first frame (the World adds it when it is made).
#include <cstddef>
#include <cstdint>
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
class SceneManager;
class Transform;

// One query the world answered, as asked: benchmarks repeat the same work on the bare library.
struct PhysicsQuery {
    enum class EKind : std::uint8_t { CircleCast, OverlapBox, OverlapCircle };
    EKind kind = EKind::CircleCast;
    Vector2 origin;     // the cast's start, the box's or the circle's centre
    Vector2 direction;  // the cast's direction; the box's size
    float radius = 0.f, distance = 0.f, angle = 0.f;
    int layerMask = 0;
};

// What the world has done since it was made.
struct PhysicsCounts {
    std::uint64_t steps = 0, circleCasts = 0, boxOverlaps = 0, circleOverlaps = 0;
};

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current world's (see World); null when no world runs.
    static PhysicsWorld* Current();

    void OnInput() override;  // the frame's time joins the fixed-step accumulator
    void OnFixedStep(float dt) override;
    void OnAdvance(float dt) override;  // debug outlines

    // How far this frame is from the last fixed step towards the next one, 0 to 1.
    float DrawFraction() const;
    // How far from its position `transform` is drawn this frame: back along the last step of
    // the body it is on (its own or a parent's) by the part of the step the frame has not yet
    // reached. Zero off bodies, for bodies the last step did not move or that have been placed
    // elsewhere since, and inside a fixed step.
    Vector2 DrawOffset(const Transform* transform) const;

    RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, LayerMask layerMask,
                            const Component* ignore) const;
    int OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angle, LayerMask layerMask,
                           std::span<Collider2D*> results) const;
    int OverlapCircleNonAlloc(Vector2 center, float radius, LayerMask layerMask, std::span<Collider2D*> results) const;

    const PhysicsCounts& Counts() const;
    // Sees every query as it is asked (a plain function, so watching allocates nothing); null
    // to stop.
    using QueryObserver = void (*)(void* user, const PhysicsQuery& query);
    void ObserveQueries(QueryObserver observer, void* user);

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

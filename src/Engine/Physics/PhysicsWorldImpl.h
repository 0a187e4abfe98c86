#pragma once
// Private to the physics .cpp files: the Box2D side of PhysicsWorld. Nothing outside
// src/Engine/Physics includes this header.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace Engine {

namespace detail {

// A transform's own values and parent as the world last read them. World transforms are
// derived up the parent chain and cost trigonometry at every level; comparing the chain's
// own values tells whether anything moved at a fraction of that.
struct TransformLink {
    const Transform* transform = nullptr;
    const Transform* parent = nullptr;
    Vector3 position, scale;
    Quaternion rotation;
};

// One body and one fixture per active collider. The proxy outlives its collider when the
// collider leaves while the world may not change bodies; it is freed after the step.
struct ColliderProxy {
    PhysicsWorld* world = nullptr;
    Collider2D* collider = nullptr;  // null once the collider has left
    Rigidbody2D* body = nullptr;     // the body it moves with, or null (static)
    b2Body* b2body = nullptr;
    b2Fixture* fixture = nullptr;
    std::uint64_t id = 0;  // registration order: fixes the order of pairs and callbacks
    Vector2 position;
    float angle = 0.f;
    Vector3 scale{1, 1, 1};
    int layer = 0;
    std::vector<TransformLink> chain;  // the collider's transform, then each parent up to the root
    ColliderShape shape;               // what the fixture was built from, in the body's frame, without Box2D's skin
    bool shapeDirty = false;
};

// Two touching colliders, lower id first. The proxies give the bodies they move with.
struct ContactPair {
    std::uint64_t idA, idB;
    Collider2D* a;
    Collider2D* b;
    const ColliderProxy* pa;
    const ColliderProxy* pb;
    bool announcedA = false, announcedB = false;  // that side heard Enter, so it is owed Exit
    bool operator<(const ContactPair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    bool SameAs(const ContactPair& o) const { return idA == o.idA && idB == o.idB; }
};

}  // namespace detail

struct PhysicsWorld::Impl : b2ContactFilter {
    explicit Impl(PhysicsWorld* owner);

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    void CreateBody(detail::ColliderProxy& p);
    void DestroyBody(detail::ColliderProxy& p);
    void SyncProxy(detail::ColliderProxy& p);
    void CollectTouching();
    void Dispatch();
    void ApplyDeferred();
    void EndContactsOf(Collider2D* collider);
    detail::ContactPair* Find(const detail::ContactPair& pair);
    void DeliverBoth(const detail::ContactPair& pair, void (Component::*method)(Collider2D*), bool enter);

    static detail::ColliderProxy* ProxyOf(b2Fixture* f) {
        return reinterpret_cast<detail::ColliderProxy*>(f->GetUserData().pointer);
    }
    static bool Participates(const Collider2D* c);

    PhysicsWorld* owner;
    b2World world{b2Vec2(0.f, 0.f)};
    std::vector<std::unique_ptr<detail::ColliderProxy>> proxies;  // registration order
    std::vector<Ref<Rigidbody2D>> moves, applying;
    // Bodies the last step moved, drawn between where it took them from and to.
    struct Glide {
        Ref<Rigidbody2D> body;
        const Transform* transform;
    };
    std::vector<Glide> gliding;
    // The frame loop's fixed-step accumulator, followed step by step: what is left after a
    // frame's steps, as a part of one step, is how far drawing is between the last two steps.
    // A world stepped by hand, outside a frame loop, draws bodies where they are.
    double accumulator = 0.0;
    float drawFraction = 1.f;
    bool inLoop = false;
    std::vector<detail::ContactPair> touching, next, enters, stays, exits;
    std::vector<Ref<Collider2D>> deferredAdds;
    std::vector<Ref<Rigidbody2D>> deferredBodies;
    mutable std::vector<const detail::ColliderProxy*> candidates;
    // Live proxies whose fat box meets `box`, in registration order when `inOrder`.
    void Candidates(const b2AABB& box, bool inOrder) const;
    mutable PhysicsCounts counts;
    PhysicsWorld::QueryObserver queryObserver = nullptr;
    void* queryObserverUser = nullptr;
    void Observe(const PhysicsQuery& query) const {
        if (queryObserver) queryObserver(queryObserverUser, query);
    }
    std::uint64_t nextId = 1;
    std::uint32_t matrixVersion = 0;
    bool dispatching = false;
};

}  // namespace Engine

// Casts and overlaps of PhysicsWorld.
#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/PhysicsWorldImpl.h"

namespace Engine {

using detail::ColliderProxy;

namespace {
constexpr float kStartTolerance = 1e-4f;  // a hit closer than this to the start is a start hit

class CandidateQuery : public b2QueryCallback {
public:
    explicit CandidateQuery(std::vector<const ColliderProxy*>& out) : _out(out) {}
    bool ReportFixture(b2Fixture* f) override {
        _out.push_back(reinterpret_cast<const ColliderProxy*>(f->GetUserData().pointer));
        return true;
    }

private:
    std::vector<const ColliderProxy*>& _out;
};

bool Usable(const ColliderProxy* p, LayerMask mask) {
    return p->collider && p->collider->IsActiveAndEnabled() && !p->collider->GameObject()->IsDestroyRequested() &&
           mask.Contains(p->collider->GameObject()->Layer());
}

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
}  // namespace

void PhysicsWorld::Impl::Candidates(const b2AABB& box) const {
    candidates.clear();
    CandidateQuery query(candidates);
    world.QueryAABB(&query, box);
    // Tree order depends on history; registration order is what callers can reason about.
    std::sort(candidates.begin(), candidates.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
}

RaycastHit2D PhysicsWorld::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                      LayerMask layerMask, const Component* ignore) const {
    RaycastHit2D best;
    if (!(radius > 0.f) || !std::isfinite(distance)) return best;
    Vector2 dir = direction.Normalized();
    if (distance < 0.f || dir == Vector2::Zero()) distance = 0.f;
    Vector2 end = origin + dir * distance;

    const Collider2D* ignoreCollider = dynamic_cast<const Collider2D*>(ignore);
    const Rigidbody2D* ignoreBody = dynamic_cast<const Rigidbody2D*>(ignore);
    if (ignoreCollider && !ignoreBody) ignoreBody = ignoreCollider->AttachedRigidbody();

    b2AABB box;
    box.lowerBound.Set(std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius);
    box.upperBound.Set(std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius);
    _impl->Candidates(box);

    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xfCaster(ToB2(origin), b2Rot(0.f));
    float bestFraction = 2.f;
    for (const ColliderProxy* p : _impl->candidates) {
        if (!Usable(p, layerMask)) continue;
        if (p->collider == ignoreCollider || (ignoreBody && p->body == ignoreBody)) continue;
        const b2Shape* shape = p->fixture->GetShape();
        const b2Transform& xf = p->b2body->GetTransform();

        b2ShapeCastInput in;
        in.proxyA.Set(shape, 0);
        in.proxyB.Set(&circle, 0);
        in.transformA = xf;
        in.transformB = xfCaster;
        in.translationB = ToB2(dir * distance);

        // Touching or overlapping at the start? Box2D's cast reports such hits with no usable
        // normal (or not at all, for circles), so they are measured here.
        b2DistanceInput di;
        di.proxyA = in.proxyA;
        di.proxyB = in.proxyB;
        di.transformA = xf;
        di.transformB = xfCaster;
        di.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput dout;
        b2Distance(&dout, &cache, &di);
        float fraction;
        Vector2 point, normal;
        if (dout.distance < in.proxyA.m_radius + radius) {
            fraction = 0.f;
            Vector2 a = FromB2(dout.pointA), b = FromB2(dout.pointB);
            // Centre inside the shape: no side to tell, so it blocks whatever way we go.
            normal = dout.distance > b2_epsilon ? (b - a) / dout.distance : -dir;
            point = a + normal * in.proxyA.m_radius;
        } else {
            b2ShapeCastOutput out;
            if (distance <= 0.f || !b2ShapeCast(&out, &in)) continue;
            fraction = out.lambda;
            point = FromB2(out.point);
            normal = FromB2(out.normal);
        }
        // A start hit counts only when the motion heads into the collider: a body resting
        // against a wall must be able to slide along it or leave it.
        if (fraction * distance < kStartTolerance && dir != Vector2::Zero() && Vector2::Dot(normal, dir) > -1e-3f)
            continue;
        if (fraction < bestFraction) {
            bestFraction = fraction;
            best.collider = p->collider;
            best.fraction = fraction;
            best.distance = fraction * distance;
            best.point = point;
            best.normal = normal;
            best.centroid = origin + dir * best.distance;
        }
    }
    return best;
}

namespace {
int CollectOverlaps(const PhysicsWorld::Impl& w, const b2Shape& query, const b2Transform& xf, LayerMask mask,
                    std::span<Collider2D*> results) {
    if (results.empty()) return 0;
    b2AABB box;
    query.ComputeAABB(&box, xf, 0);
    w.Candidates(box);
    int count = 0;
    for (const ColliderProxy* p : w.candidates) {
        if (!Usable(p, mask)) continue;
        // The tree holds fattened boxes; test the shapes themselves.
        if (!b2TestOverlap(p->fixture->GetShape(), 0, &query, 0, p->b2body->GetTransform(), xf)) continue;
        results[static_cast<size_t>(count++)] = p->collider;
        if (static_cast<size_t>(count) == results.size()) break;
    }
    return count;
}
}  // namespace

int PhysicsWorld::OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angle, LayerMask layerMask,
                                     std::span<Collider2D*> results) const {
    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(size.x) * .5f, 1e-4f), std::max(std::fabs(size.y) * .5f, 1e-4f));
    box.m_radius = 0.f;  // no skin on the query box
    return CollectOverlaps(*_impl, box, b2Transform(ToB2(center), b2Rot(angle * Mathf::Deg2Rad)), layerMask, results);
}

int PhysicsWorld::OverlapCircleNonAlloc(Vector2 center, float radius, LayerMask layerMask,
                                        std::span<Collider2D*> results) const {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 1e-4f);
    return CollectOverlaps(*_impl, circle, b2Transform(ToB2(center), b2Rot(0.f)), layerMask, results);
}

}  // namespace Engine

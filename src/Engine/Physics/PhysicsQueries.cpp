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

void PhysicsWorld::Impl::Candidates(const b2AABB& box, bool inOrder) const {
    candidates.clear();
    CandidateQuery query(candidates);
    world.QueryAABB(&query, box);
    // Tree order depends on history; registration order is what callers can reason about.
    if (inOrder)
        std::sort(candidates.begin(), candidates.end(),
                  [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
}

namespace {

// A circle swept against one collider, solved in the collider's own frame (its centre at the
// origin, a box's sides along the axes). Box2D rounds every polygon with a skin and lets
// circles sink into each other by as much; these answers are the shapes' own.
struct SweepHit {
    bool hit = false;
    float t = 0.f;  // distance along the sweep; 0 for a start contact
    Vector2 point, normal;
};

// The earliest t in [0, length] at which a point moving from `o` along unit `d` is `radius`
// from `c`, when it starts farther than that.
bool SweepToCircle(Vector2 o, Vector2 d, float length, Vector2 c, float radius, float& t) {
    const Vector2 m = o - c;
    const float b = Vector2::Dot(m, d);
    const float k = m.SqrMagnitude() - radius * radius;
    if (b >= 0.f) return false;  // moving away or past
    const float disc = b * b - k;
    if (disc < 0.f) return false;
    // -b - sqrt(disc), written so that a start a hair away keeps its digits.
    const float hit = std::max(0.f, k / (-b + std::sqrt(disc)));
    if (hit > length) return false;
    t = hit;
    return true;
}

SweepHit SweepCircleAgainstBox(Vector2 o, float r, Vector2 d, float length, Vector2 h) {
    SweepHit out;
    const Vector2 closest{Mathf::Clamp(o.x, -h.x, h.x), Mathf::Clamp(o.y, -h.y, h.y)};
    const Vector2 gap = o - closest;
    const float gapLength = gap.Magnitude();
    if (gapLength <= r) {
        out.hit = true;
        // Centre inside the box (a building grew in around whoever stood on its pad): the
        // nearest face is the way out, so motion through it is let go and the rest blocked.
        // At its very middle there is no side to tell, so it blocks whatever way we go.
        if (gapLength > 0.f) {
            out.normal = gap / gapLength;
        } else if (o == Vector2::Zero()) {
            out.normal = -d;
        } else {
            const float toX = h.x - std::abs(o.x), toY = h.y - std::abs(o.y);
            out.normal = toX < toY ? Vector2{o.x < 0.f ? -1.f : 1.f, 0.f} : Vector2{0.f, o.y < 0.f ? -1.f : 1.f};
        }
        out.point = closest;
        return out;
    }
    if (length <= 0.f) return out;
    float best = length;
    // The box grown by the radius: four sides pushed out by r, four corners rounded by r.
    for (int axis = 0; axis < 2; ++axis) {
        const float oa = axis == 0 ? o.x : o.y, da = axis == 0 ? d.x : d.y;
        const float ob = axis == 0 ? o.y : o.x, db = axis == 0 ? d.y : d.x;
        const float ha = axis == 0 ? h.x : h.y, hb = axis == 0 ? h.y : h.x;
        for (float side : {1.f, -1.f}) {
            if (da * side >= 0.f) continue;  // not heading at this side
            const float t = (side * (ha + r) - oa) / da;
            if (t < 0.f || t > best) continue;
            const float across = ob + db * t;
            if (across < -hb || across > hb) continue;  // passes beside it, maybe into a corner
            best = t;
            out.hit = true;
            out.normal = axis == 0 ? Vector2{side, 0.f} : Vector2{0.f, side};
            out.point = axis == 0 ? Vector2{side * ha, across} : Vector2{across, side * ha};
        }
    }
    for (const Vector2 corner : {h, Vector2{-h.x, h.y}, -h, Vector2{h.x, -h.y}}) {
        float t = 0.f;
        if (!SweepToCircle(o, d, best, corner, r, t) || (out.hit && t >= best)) continue;
        best = t;
        out.hit = true;
        out.normal = (o + d * t - corner) / r;
        out.point = corner;
    }
    out.t = best;
    return out;
}

SweepHit SweepCircleAgainstCircle(Vector2 o, float r, Vector2 d, float length, float radius) {
    SweepHit out;
    const float apart = o.Magnitude(), reach = radius + r;
    if (apart <= reach) {
        out.hit = true;
        out.normal = apart > 0.f ? o / apart : -d;
        out.point = out.normal * radius;
        return out;
    }
    if (length <= 0.f || !SweepToCircle(o, d, length, Vector2::Zero(), reach, out.t)) return out;
    out.hit = true;
    out.normal = (o + d * out.t) / reach;
    out.point = out.normal * radius;
    return out;
}

Vector2 Rotate(const b2Rot& q, Vector2 v) { return {q.c * v.x - q.s * v.y, q.s * v.x + q.c * v.y}; }
Vector2 Unrotate(const b2Rot& q, Vector2 v) { return {q.c * v.x + q.s * v.y, -q.s * v.x + q.c * v.y}; }

}  // namespace

RaycastHit2D PhysicsWorld::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                      LayerMask layerMask, const Component* ignore) const {
    RaycastHit2D best;
    ++_impl->counts.circleCasts;
    if (_impl->queryObserver)
        _impl->Observe({PhysicsQuery::EKind::CircleCast, origin, direction, radius, distance, 0.f, layerMask.value});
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
    // Only the nearest hit counts, ties going to the collider registered first, so the
    // candidates need no sorting (casts are the game's most frequent query).
    _impl->Candidates(box, false);

    float bestDistance = distance + 1.f;
    std::uint64_t bestId = 0;
    for (const ColliderProxy* p : _impl->candidates) {
        if (!Usable(p, layerMask)) continue;
        if (p->collider == ignoreCollider || (ignoreBody && p->body == ignoreBody)) continue;
        const b2Transform& xf = p->b2body->GetTransform();
        const Vector2 centre = FromB2(xf.p) + Rotate(xf.q, p->shape.center);
        const Vector2 o = Unrotate(xf.q, origin - centre), d = Unrotate(xf.q, dir);
        const SweepHit sweep = p->shape.isCircle ? SweepCircleAgainstCircle(o, radius, d, distance, p->shape.radius)
                                                 : SweepCircleAgainstBox(o, radius, d, distance, p->shape.halfExtents);
        if (!sweep.hit) continue;
        const Vector2 normal = Rotate(xf.q, sweep.normal);
        // A start hit counts only when the motion heads into the collider: a body resting
        // against a wall must be able to slide along it or leave it.
        if (sweep.t < kStartTolerance && dir != Vector2::Zero() && Vector2::Dot(normal, dir) > -1e-3f) continue;
        if (sweep.t < bestDistance || (sweep.t == bestDistance && p->id < bestId)) {
            bestDistance = sweep.t;
            bestId = p->id;
            best.collider = p->collider;
            best.distance = sweep.t;
            best.fraction = distance > 0.f ? sweep.t / distance : 0.f;
            best.point = centre + Rotate(xf.q, sweep.point);
            best.normal = normal;
            best.centroid = origin + dir * sweep.t;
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
    w.Candidates(box, true);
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
    ++_impl->counts.boxOverlaps;
    if (_impl->queryObserver)
        _impl->Observe({PhysicsQuery::EKind::OverlapBox, center, size, 0.f, 0.f, angle, layerMask.value});
    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(size.x) * .5f, 1e-4f), std::max(std::fabs(size.y) * .5f, 1e-4f));
    box.m_radius = 0.f;  // no skin on the query box
    return CollectOverlaps(*_impl, box, b2Transform(ToB2(center), b2Rot(angle * Mathf::Deg2Rad)), layerMask, results);
}

int PhysicsWorld::OverlapCircleNonAlloc(Vector2 center, float radius, LayerMask layerMask,
                                        std::span<Collider2D*> results) const {
    ++_impl->counts.circleOverlaps;
    if (_impl->queryObserver)
        _impl->Observe({PhysicsQuery::EKind::OverlapCircle, center, {}, radius, 0.f, 0.f, layerMask.value});
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 1e-4f);
    return CollectOverlaps(*_impl, circle, b2Transform(ToB2(center), b2Rot(0.f)), layerMask, results);
}

}  // namespace Engine

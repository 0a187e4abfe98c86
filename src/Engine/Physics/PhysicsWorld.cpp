#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/DebugDraw.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/DrawnPosition.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsWorldImpl.h"

namespace Engine {

using detail::ColliderProxy;
using detail::ContactPair;

namespace {
constexpr float kMinExtent = 0.001f;  // Box2D cannot take an empty shape
}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld* o) : owner(o) {
    world.SetContactFilter(this);
    world.SetContinuousPhysics(false);  // nothing is solid to tunnel through
}

bool PhysicsWorld::Impl::Participates(const Collider2D* c) {
    return c && c->IsActiveAndEnabled() && !c->GameObject()->IsDestroyRequested();
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const ColliderProxy* a = ProxyOf(fa);
    const ColliderProxy* b = ProxyOf(fb);
    if (!a->collider || !b->collider) return false;
    // Two solid colliders never report anything, so they need no contact at all.
    if (!a->collider->IsTrigger() && !b->collider->IsTrigger()) return false;
    return !Physics2D::GetIgnoreLayerCollision(a->layer, b->layer);
}

static void CreateFixture(ColliderProxy& p) {
    ColliderShape s = p.collider->Shape();
    if (s.isCircle)
        s.radius = std::max(s.radius, kMinExtent);
    else
        s.halfExtents = {std::max(s.halfExtents.x, kMinExtent), std::max(s.halfExtents.y, kMinExtent)};
    p.shape = s;
    b2FixtureDef def;
    def.isSensor = true;  // the game moves bodies itself; the solver must never push them
    def.density = 0.f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&p);
    b2PolygonShape box;
    b2CircleShape circle;
    if (s.isCircle) {
        circle.m_p.Set(s.center.x, s.center.y);
        circle.m_radius = s.radius;
        def.shape = &circle;
    } else {
        box.SetAsBox(s.halfExtents.x, s.halfExtents.y, b2Vec2(s.center.x, s.center.y), 0.f);
        def.shape = &box;
    }
    p.fixture = p.b2body->CreateFixture(&def);
}

namespace {
void Remember(std::vector<detail::TransformLink>& chain, const Transform* t) {
    chain.clear();
    for (; t; t = t->Parent())
        chain.push_back({t, t->Parent(), t->LocalPosition(), t->LocalScale(), t->LocalRotation()});
}

// Whether the world transform may differ from when the chain was remembered. Each link's
// parent is checked before it is visited, so a re-parented or freed transform is never read.
bool Moved(const std::vector<detail::TransformLink>& chain) {
    for (const detail::TransformLink& link : chain) {
        const Transform* t = link.transform;
        if (t->Parent() != link.parent || !(t->LocalPosition() == link.position) ||
            !(t->LocalRotation() == link.rotation) || !(t->LocalScale() == link.scale))
            return true;
    }
    return chain.empty();
}
}  // namespace

void PhysicsWorld::Impl::CreateBody(ColliderProxy& p) {
    Transform* t = p.collider->Transform();
    Remember(p.chain, t);
    p.body = p.collider->AttachedRigidbody();
    p.position = Vector2(t->Position());
    p.angle = t->Rotation().zDegrees;
    p.scale = t->LossyScale();
    p.layer = p.collider->GameObject()->Layer();
    b2BodyDef def;
    // Only dynamic bodies meet static sensors, so kinematic bodies are dynamic here too.
    def.type = p.body && p.body->BodyType() != ERigidbodyType2D::Static ? b2_dynamicBody : b2_staticBody;
    def.position.Set(p.position.x, p.position.y);
    def.angle = p.angle * Mathf::Deg2Rad;
    def.fixedRotation = true;
    def.gravityScale = 0.f;
    def.allowSleep = false;  // a sleeping body gets no contact events
    p.b2body = world.CreateBody(&def);
    CreateFixture(p);
    p.shapeDirty = false;
}

void PhysicsWorld::Impl::DestroyBody(ColliderProxy& p) {
    if (p.b2body) world.DestroyBody(p.b2body);
    p.b2body = nullptr;
    p.fixture = nullptr;
}

// Box2D only looks for new pairs after a body moved, so a refiltered body is nudged in place.
static void Refilter(ColliderProxy& p) {
    p.fixture->Refilter();
    p.b2body->SetTransform(p.b2body->GetPosition(), p.b2body->GetAngle());
}

void PhysicsWorld::Impl::SyncProxy(ColliderProxy& p) {
    Collider2D* c = p.collider;
    int layer = c->GameObject()->Layer();
    if (layer != p.layer) {
        p.layer = layer;
        Refilter(p);
    }
    // Most colliders (walls, trees, zones) never move: only the chain is compared for them.
    if (!p.shapeDirty && !Moved(p.chain)) return;
    Transform* t = c->Transform();
    Remember(p.chain, t);
    Vector3 scale = t->LossyScale();
    if (!(scale == p.scale)) {
        p.scale = scale;
        p.shapeDirty = true;
    }
    if (p.shapeDirty) {
        p.b2body->DestroyFixture(p.fixture);
        CreateFixture(p);
        p.shapeDirty = false;
    }
    Vector2 pos = Vector2(t->Position());
    float angle = t->Rotation().zDegrees;
    if (pos != p.position || angle != p.angle) {
        p.position = pos;
        p.angle = angle;
        p.b2body->SetTransform(b2Vec2(pos.x, pos.y), angle * Mathf::Deg2Rad);
    }
}

void PhysicsWorld::Impl::CollectTouching() {
    next.clear();
    for (b2Contact* ct = world.GetContactList(); ct; ct = ct->GetNext()) {
        if (!ct->IsTouching() || !ct->IsEnabled()) continue;
        const ColliderProxy* a = ProxyOf(ct->GetFixtureA());
        const ColliderProxy* b = ProxyOf(ct->GetFixtureB());
        if (!Participates(a->collider) || !Participates(b->collider)) continue;
        if (!a->collider->IsTrigger() && !b->collider->IsTrigger()) continue;
        // Layers may have changed since Box2D made the contact.
        if (Physics2D::GetIgnoreLayerCollision(a->collider->GameObject()->Layer(), b->collider->GameObject()->Layer()))
            continue;
        if (a->id > b->id) std::swap(a, b);  // Box2D's A/B order is not fixed
        next.push_back({a->id, b->id, a->collider, b->collider, a, b});
    }
    std::sort(next.begin(), next.end());
}

namespace {
using TriggerMethod = void (Component::*)(Collider2D*);

void DeliverTo(GameObject* go, TriggerMethod method, Collider2D* other) {
    if (!go || go->IsDestroyRequested()) return;
    // By index: a callback may add components to the object.
    for (size_t i = 0; i < go->Components().size(); ++i) {
        Component* c = go->Components()[i].get();
        if (!c->IsDestroyRequested()) (c->*method)(other);
    }
}

// The collider's own object, and the object of the body it moves with when that is another.
void DeliverSide(Collider2D* self, const ColliderProxy* proxy, TriggerMethod method, Collider2D* other) {
    GameObject* own = self->GameObject();
    Rigidbody2D* body = proxy->body;
    DeliverTo(own, method, other);
    if (body && body->GameObject() != own) DeliverTo(body->GameObject(), method, other);
}

// Exit goes only to the sides that heard Enter.
void DeliverExit(const ContactPair& p) {
    if (p.announcedA) DeliverSide(p.a, p.pa, &Component::OnTriggerExit2D, p.b);
    if (p.announcedB) DeliverSide(p.b, p.pb, &Component::OnTriggerExit2D, p.a);
}
}  // namespace

ContactPair* PhysicsWorld::Impl::Find(const ContactPair& pair) {
    auto it = std::lower_bound(touching.begin(), touching.end(), pair);
    return it != touching.end() && it->SameAs(pair) ? &*it : nullptr;
}

// Side A, then side B if A's callbacks did not end the contact.
void PhysicsWorld::Impl::DeliverBoth(const ContactPair& pair, void (Component::*method)(Collider2D*), bool enter) {
    ContactPair* p = Find(pair);
    if (!p) return;
    if (enter) p->announcedA = true;
    DeliverSide(pair.a, pair.pa, method, pair.b);
    if (!(p = Find(pair))) return;
    if (enter) p->announcedB = true;
    DeliverSide(pair.b, pair.pb, method, pair.a);
}

void PhysicsWorld::Impl::Dispatch() {
    dispatching = true;
    // Pairs ended by an earlier callback are skipped.
    for (const ContactPair& p : exits) DeliverExit(p);
    for (const ContactPair& p : enters) DeliverBoth(p, &Component::OnTriggerEnter2D, true);
    for (const ContactPair& p : stays) DeliverBoth(p, &Component::OnTriggerStay2D, false);
    dispatching = false;
    ApplyDeferred();
}

void PhysicsWorld::Impl::ApplyDeferred() {
    std::erase_if(proxies, [this](const std::unique_ptr<ColliderProxy>& p) {
        if (p->collider) return false;
        DestroyBody(*p);
        return true;
    });
    auto bodies = std::move(deferredBodies);
    deferredBodies.clear();
    for (auto& rb : bodies)
        if (rb) owner->OnRigidbodyChanged(rb.Get());
    auto adds = std::move(deferredAdds);
    deferredAdds.clear();
    for (auto& c : adds)
        if (c) owner->AddCollider(c.Get());
}

void PhysicsWorld::Impl::EndContactsOf(Collider2D* collider) {
    std::vector<ContactPair> ended;
    std::erase_if(touching, [&](const ContactPair& p) {
        if (p.a != collider && p.b != collider) return false;
        ended.push_back(p);
        return true;
    });
    for (const ContactPair& p : ended) DeliverExit(p);
}

// --- PhysicsWorld ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>(this)) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& p : _impl->proxies)
        if (p->collider) p->collider->_proxy = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    World* world = World::CurrentOrNull();
    return world ? &world->Physics() : nullptr;
}

const PhysicsCounts& PhysicsWorld::Counts() const { return _impl->counts; }

void PhysicsWorld::ObserveQueries(QueryObserver observer, void* user) {
    _impl->queryObserver = observer;
    _impl->queryObserverUser = user;
}

size_t PhysicsWorld::ColliderCount() const {
    return static_cast<size_t>(std::count_if(_impl->proxies.begin(), _impl->proxies.end(),
                                             [](const auto& p) { return p->collider != nullptr; }));
}
size_t PhysicsWorld::TouchingPairCount() const { return _impl->touching.size(); }

void PhysicsWorld::AddCollider(Collider2D* c) {
    if (!c || c->_proxy || !Impl::Participates(c)) return;
    if (_impl->dispatching) {
        _impl->deferredAdds.emplace_back(c);
        return;
    }
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->world = this;
    proxy->collider = c;
    proxy->id = _impl->nextId++;
    _impl->CreateBody(*proxy);
    c->_proxy = proxy.get();
    _impl->proxies.push_back(std::move(proxy));
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
    std::erase_if(_impl->deferredAdds, [c](const Ref<Collider2D>& r) { return r.Get() == c || !r; });
    ColliderProxy* p = c ? c->_proxy : nullptr;
    if (!p || p->world != this) return;
    c->_proxy = nullptr;
    p->collider = nullptr;
    _impl->EndContactsOf(c);
    if (!_impl->dispatching) _impl->ApplyDeferred();  // else after the callbacks
}

void PhysicsWorld::MarkShapeChanged(Collider2D* c) {
    if (c && c->_proxy && c->_proxy->world == this) c->_proxy->shapeDirty = true;
}

void PhysicsWorld::OnRigidbodyChanged(Rigidbody2D* body) {
    if (!body || !body->GameObject()) return;
    if (_impl->dispatching) {
        _impl->deferredBodies.emplace_back(body);
        return;
    }
    // Colliders under the body switch between moving with it and standing still.
    const Transform* root = body->Transform();
    for (auto& p : _impl->proxies) {
        if (!p->collider || !p->collider->Transform()->IsChildOf(root)) continue;
        _impl->DestroyBody(*p);
        _impl->CreateBody(*p);
    }
}

void PhysicsWorld::QueueMove(Rigidbody2D* body) { _impl->moves.emplace_back(body); }

namespace {
constexpr double kStepSlack = 1e-9;  // the frame loop's: an accumulator this short of a step takes it
}  // namespace

void PhysicsWorld::OnInput() {
    Impl& w = *_impl;
    w.inLoop = true;
    w.accumulator += Time::DeltaTime();
    const double fixed = Time::FixedDeltaTime();
    // A frame without a step is drawn from here; otherwise the frame's last step says.
    if (!(fixed > 0 && w.accumulator + kStepSlack >= fixed))
        w.drawFraction = fixed > 0 ? static_cast<float>(std::min(1.0, w.accumulator / fixed)) : 1.f;
}

float PhysicsWorld::DrawFraction() const { return _impl->drawFraction; }

Vector2 PhysicsWorld::DrawOffset(const Transform* transform) const {
    const Impl& w = *_impl;
    if (w.gliding.empty() || Time::InFixedTimeStep()) return {};
    for (const Transform* t = transform; t; t = t->Parent())
        for (const Impl::Glide& g : w.gliding) {
            if (g.transform != t) continue;
            const Rigidbody2D* rb = g.body.Get();
            // Placed by other means since the step (a teleport, a pooled body lent again): drawn
            // where it is.
            if (!rb || !rb->_gliding || Vector2(t->Position()) != rb->_stepTo) return {};
            return (rb->_stepFrom - rb->_stepTo) * (1.f - w.drawFraction);
        }
    return {};
}

Vector3 DrawnPosition(const Transform* transform) {
    if (!transform) return {};
    const Vector3 p = transform->Position();
    const PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return p;
    const Vector2 offset = world->DrawOffset(transform);
    return {p.x + offset.x, p.y + offset.y, p.z};
}

void PhysicsWorld::OnFixedStep(float dt) {
    Impl& w = *_impl;
    if (w.matrixVersion != Physics2D::MatrixVersion()) {
        w.matrixVersion = Physics2D::MatrixVersion();
        for (auto& p : w.proxies)
            if (p->fixture) Refilter(*p);
    }
    // Bodies the previous step moved come to rest unless this one moves them again.
    for (Impl::Glide& g : w.gliding)
        if (Rigidbody2D* rb = g.body.Get()) rb->_gliding = false;
    w.gliding.clear();
    std::swap(w.applying, w.moves);
    for (auto& ref : w.applying) {
        Rigidbody2D* rb = ref.Get();
        if (!rb) continue;
        // From where the body stands now: a teleport since the last step is no part of the glide.
        const Vector2 from = rb->Position();
        rb->ApplyPendingMove();
        const Vector2 to = rb->Position();
        if (to == from) continue;
        rb->_stepFrom = from;
        rb->_stepTo = to;
        rb->_gliding = true;
        w.gliding.push_back({ref, rb->Transform()});
    }
    w.applying.clear();
    for (auto& p : w.proxies)
        if (p->collider) w.SyncProxy(*p);

    w.world.Step(dt, 1, 1);
    ++w.counts.steps;

    w.CollectTouching();
    w.enters.clear();
    w.stays.clear();
    w.exits.clear();
    // Merge the sorted old and new sets.
    auto o = w.touching.begin(), n = w.next.begin();
    while (o != w.touching.end() || n != w.next.end()) {
        if (n == w.next.end() || (o != w.touching.end() && *o < *n)) {
            w.exits.push_back(*o++);
        } else if (o == w.touching.end() || *n < *o) {
            w.enters.push_back(*n++);
        } else {
            n->announcedA = o->announcedA;
            n->announcedB = o->announcedB;
            w.stays.push_back(*n);
            ++o, ++n;
        }
    }
    std::swap(w.touching, w.next);
    w.Dispatch();

    // The loop takes this step off its accumulator; after its last step of the frame, what is
    // left says how far drawing is towards the next step.
    if (!w.inLoop) return;
    w.accumulator -= dt;
    if (w.accumulator + kStepSlack < dt) {
        w.accumulator = std::max(0.0, w.accumulator);
        w.drawFraction = dt > 0 ? static_cast<float>(std::min(1.0, w.accumulator / dt)) : 1.f;
    }
}

void PhysicsWorld::OnAdvance(float /*dt*/) {
    if (!DebugDraw::Enabled()) return;
    const Color solid{0.3f, 0.9f, 0.3f, 1.f}, trigger{1.f, 0.75f, 0.2f, 1.f};
    for (auto& p : _impl->proxies) {
        if (!p->collider || !p->b2body) continue;
        ColliderShape s = p->collider->Shape();
        Color color = p->collider->IsTrigger() ? trigger : solid;
        b2Vec2 c = p->b2body->GetWorldPoint(b2Vec2(s.center.x, s.center.y));
        if (s.isCircle)
            DebugDraw::DrawCircle({c.x, c.y}, s.radius, color);
        else
            DebugDraw::DrawBox({c.x, c.y}, s.halfExtents * 2.f, p->angle, color);
    }
}

}  // namespace Engine

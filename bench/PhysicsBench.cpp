// One physics step of a stage-sized scene (60 walls, 40 trigger zones, 25 moving creatures)
// and 1,000 circle casts, through our wrappers and on bare Box2D with the same shapes; and one
// step of the shipped first stage with the player walking, against bare Box2D holding the
// same colliders. The bare worlds drop the same pairs ours does (two solid colliders never
// touch), so both sides do the same work.
#include <benchmark/benchmark.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchStage.h"

#include "App/ContentTypes.h"
#include "Creatures/Player.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Storage/StoredSettings.h"
#include "Managers/AssetsManager.h"
#include "Managers/GameManager.h"

using namespace Engine;

namespace {

constexpr int kWalls = 60, kZones = 40, kMovers = 25, kCasts = 1000;

// Ten to a row, six rows: wall 23 stands at (3 * 4, 2 * 6) = (12, 12).
Vector2 WallPos(int i) { return {static_cast<float>(i % 10) * 4.f, static_cast<float>(i / 10) * 6.f}; }
// Eight to a row, five rows: zone 13 is at (2 + 5 * 5, 1 + 1 * 7) = (27, 8).
Vector2 ZonePos(int i) { return {2.f + static_cast<float>(i % 8) * 5.f, 1.f + static_cast<float>(i / 8) * 7.f}; }
// Creatures walk small circles that cross zones.
Vector2 MoverPos(int i, int step) {
    // The position depends on i and step alone, so the engine's stage and the bare one place their
    // creatures alike. Adding i shifts each creature's phase by one radian, and a circle takes
    // about 2 * pi / 0.05 = 126 steps.
    float a = static_cast<float>(step) * 0.05f + static_cast<float>(i);
    Vector2 c{3.f + static_cast<float>(i % 5) * 7.f, 2.f + static_cast<float>(i / 5) * 6.f};
    return c + Vector2(std::cos(a), std::sin(a)) * 2.f;
}
Vector2 CastDir(int k) { return {std::cos(static_cast<float>(k) * 0.7f), std::sin(static_cast<float>(k) * 0.7f)}; }

// Gives zones and creatures a receiver for trigger events, so that delivering them is part of the
// measured step.
class Counter : public Component {
public:
    int count = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++count; }
    void OnTriggerStay2D(Collider2D*) override { ++count; }
    void OnTriggerExit2D(Collider2D*) override { ++count; }
};

struct Stage {
    // Must stay the first member: `scenes` and `physics` are references obtained from it, and
    // members are initialised in the order they are declared.
    World world;
    SceneManager& scenes = world.Scenes();
    PhysicsWorld& physics = world.Physics();
    std::vector<Rigidbody2D*> movers;
    int step = 0;
    Stage() {
        // The numbers matter as well as the names: RawStage passes the same 1, 3 and 4 straight to
        // its filter.
        Layers::Define(1, "Collision");
        Layers::Define(3, "Unit");
        Layers::Define(4, "TradeZone");
        for (int i = 0; i < kWalls; ++i) {
            GameObject* go = scenes.CreateGameObject("Wall");
            go->SetLayer(1);
            go->Transform()->SetPosition(WallPos(i));
            go->AddComponent<BoxCollider2D>()->SetSize({1, 3});
        }
        for (int i = 0; i < kZones; ++i) {
            GameObject* go = scenes.CreateGameObject("Zone");
            go->SetLayer(4);
            go->Transform()->SetPosition(ZonePos(i));
            auto* box = go->AddComponent<BoxCollider2D>();
            box->SetSize({3, 3});
            box->SetIsTrigger(true);
            go->AddComponent<Counter>();
        }
        for (int i = 0; i < kMovers; ++i) {
            GameObject* go = scenes.CreateGameObject("Creature");
            go->SetLayer(3);
            go->Transform()->SetPosition(MoverPos(i, 0));
            movers.push_back(go->AddComponent<Rigidbody2D>());
            go->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.8f});
            go->AddComponent<Counter>();
        }
        // The first step, with the creatures at step 0, runs here so that its start-up work stays
        // out of the timed loop.
        physics.OnFixedStep(0.02f);
    }
    void Step() {
        ++step;
        // Positions are asked for first and take part in the physics step that follows, as
        // RawStage::Step also does.
        for (int i = 0; i < kMovers; ++i) movers[static_cast<size_t>(i)]->MovePosition(MoverPos(i, step));
        physics.OnFixedStep(0.02f);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) stage.Step();
    state.counters["pairs"] = static_cast<double>(stage.physics.TouchingPairCount());
}
BENCHMARK(BM_PhysicsStep);

void BM_CircleCasts1000(benchmark::State& state) {
    Stage stage;
    // Bit 1 is layer 1, "Collision", so the mask names neither the zones on layer 4 nor the
    // creatures on layer 3.
    LayerMask walls(1 << 1);
    int hits = 0;
    for (auto _ : state) {
        for (int k = 0; k < kCasts; ++k) {
            auto* body = stage.movers[static_cast<size_t>(k % kMovers)];
            RaycastHit2D hit =
                Physics2D::CircleCast(body->Position(), 0.4f, CastDir(k), 0.5f + (k % 4) * 0.5f, walls, body);
            hits += hit ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_CircleCasts1000)->Unit(benchmark::kMicrosecond);

// --- the same work on bare Box2D ---------------------------------------------------------------

// The pairs our world keeps: at least one side a trigger, on layers that touch.
struct BareFilter : b2ContactFilter {
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const auto fa = a->GetFilterData(), fb = b->GetFilterData();
        // Two solids are dropped before any contact is made; a pair with one trigger goes on to
        // the layer check.
        if (fa.groupIndex == 0 && fb.groupIndex == 0) return false;  // groupIndex 1 marks a trigger
        // categoryBits holds a layer number here, not the usual bit mask, so it can be passed as
        // it is: a creature against a zone asks about layers 3 and 4.
        return !Physics2D::GetIgnoreLayerCollision(fa.categoryBits, fb.categoryBits);
    }
};

// A bare fixture: the layer in categoryBits, groupIndex 1 for a trigger (read by BareFilter).
b2Filter BareFilterData(int layer, bool trigger) {
    b2Filter f;
    f.categoryBits = static_cast<uint16>(layer);
    // BareFilter replaces Box2D's default rule and does not read the mask, so this value decides
    // nothing.
    f.maskBits = 0xFFFF;
    f.groupIndex = trigger ? 1 : 0;
    return f;
}

struct RawStage {
    // Declared before the world, which keeps a pointer to it: members are destroyed in reverse
    // order, so the filter outlives the world.
    BareFilter filter;
    b2World world{b2Vec2(0, 0)};
    std::vector<b2Body*> movers;
    int step = 0;
    b2Body* Add(b2BodyType type, Vector2 p, Vector2 size, int layer, bool trigger) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(p.x, p.y);
        def.fixedRotation = true;
        def.gravityScale = 0;
        // A sleeping body would drop out of the step and make later iterations cheaper.
        def.allowSleep = false;
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape box;
        // SetAsBox takes half sizes, so a 3 x 3 zone passes 1.5 and 1.5.
        box.SetAsBox(size.x * .5f, size.y * .5f);
        b2FixtureDef fd;
        fd.shape = &box;
        // A sensor reports overlap without pushing anything, so solids and triggers alike need no
        // collision response. The trigger mark BareFilter reads is groupIndex, not this flag.
        fd.isSensor = true;
        fd.filter = BareFilterData(layer, trigger);
        b->CreateFixture(&fd);
        return b;
    }
    RawStage() {
        world.SetContactFilter(&filter);
        world.SetContinuousPhysics(false);
        for (int i = 0; i < kWalls; ++i) Add(b2_staticBody, WallPos(i), {1, 3}, 1, false);
        for (int i = 0; i < kZones; ++i) Add(b2_staticBody, ZonePos(i), {3, 3}, 4, true);
        // Box2D makes contacts only where at least one body is dynamic, so the creatures have to
        // be dynamic although SetTransform alone moves them.
        for (int i = 0; i < kMovers; ++i) movers.push_back(Add(b2_dynamicBody, MoverPos(i, 0), {0.6f, 0.8f}, 3, false));
        world.Step(0.02f, 1, 1);
    }
    int Step() {
        ++step;
        for (int i = 0; i < kMovers; ++i) {
            Vector2 p = MoverPos(i, step);
            movers[static_cast<size_t>(i)]->SetTransform(b2Vec2(p.x, p.y), 0);
        }
        world.Step(0.02f, 1, 1);
        int touching = 0;
        // The contact list also holds pairs whose bounding boxes overlap while the shapes do not,
        // hence the IsTouching test.
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching() ? 1 : 0;
        return touching;
    }
};

void BM_RawBox2DStep(benchmark::State& state) {
    RawStage stage;
    int touching = 0;
    for (auto _ : state) touching += stage.Step();
    benchmark::DoNotOptimize(touching);
}
BENCHMARK(BM_RawBox2DStep);

class Collect : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        // True asks Box2D to go on, so the query gathers every fixture whose bounds meet the box
        // instead of stopping at the first.
        return true;
    }
};

void BM_RawBox2DCasts1000(benchmark::State& state) {
    RawStage stage;
    Collect query;
    b2CircleShape circle;
    circle.m_radius = 0.4f;
    int hits = 0;
    for (auto _ : state) {
        for (int k = 0; k < kCasts; ++k) {
            b2Body* self = stage.movers[static_cast<size_t>(k % kMovers)];
            b2Vec2 o = self->GetPosition();
            Vector2 d = CastDir(k);
            float dist = 0.5f + (k % 4) * 0.5f;
            b2Vec2 t(d.x * dist, d.y * dist);
            b2AABB box;
            // The box covers the whole sweep of the circle: its start and end, widened by the
            // radius. For k = 0 the creature is at (5, 2) and the cast runs 0.5 along x, giving
            // 4.6 to 5.9 by 1.6 to 2.4.
            box.lowerBound.Set(std::min(o.x, o.x + t.x) - 0.4f, std::min(o.y, o.y + t.y) - 0.4f);
            box.upperBound.Set(std::max(o.x, o.x + t.x) + 0.4f, std::max(o.y, o.y + t.y) + 0.4f);
            // clear keeps the capacity, so once the vector has grown the casts stop allocating for
            // it.
            query.found.clear();
            stage.world.QueryAABB(&query, box);
            // A hit's lambda is a fraction of the cast from 0 to 1, so 2 stands for no hit.
            float best = 2;
            for (b2Fixture* f : query.found) {
                if (f->GetBody() == self || f->GetBody()->GetType() != b2_staticBody) continue;
                b2ShapeCastInput in;
                in.proxyA.Set(f->GetShape(), 0);
                in.proxyB.Set(&circle, 0);
                in.transformA = f->GetBody()->GetTransform();
                in.transformB.Set(o, 0);
                in.translationB = t;
                b2ShapeCastOutput out;
                // Keeps the smallest lambda, the nearest hit: on a cast of length 2, lambda 0.25
                // means contact after 0.5.
                if (b2ShapeCast(&out, &in) && out.lambda < best) best = out.lambda;
            }
            hits += best <= 1 ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RawBox2DCasts1000)->Unit(benchmark::kMicrosecond);

// --- the shipped first stage ---------------------------------------------------------------------

// The first stage as a headless run has it a second in, with the player walking a slow circle.
struct FirstStage {
    BenchStage stage{"cannery-physics-bench"};
    // These pointers are null until Load fills them, and they borrow from `stage`, which must stay
    // alive as long as they are used.
    World* world = nullptr;
    SceneManager* scenes = nullptr;
    Rigidbody2D* player = nullptr;
    int step = 0;

    // Returns false if the content has errors or no player with a body is found. Step uses
    // `player` unchecked, so it may only be called after Load has returned true.
    bool Load() {
        if (!stage.LoadContent()) return false;
        stage.Open();
        world = stage.world.get();
        scenes = stage.scenes;
        // Sixty frames make one second of game time, run before the player is looked up.
        for (int i = 0; i < 60; ++i) stage.loop->RunFrame(1.f / 60.f);
        auto* p = stage.scenes->FindObjectOfType<Player>();
        player = p ? p->GetComponent<Rigidbody2D>() : nullptr;
        return player != nullptr;
    }
    Vector2 PlayerAt(int k) const {
        // A circle of radius 1.5 around (2.5, 0), shifted so that k = 0 gives (4, 0). At 0.02
        // radians a step the player moves about 0.03 units each time and is round after some 314
        // steps.
        const float a = static_cast<float>(k) * 0.02f;
        return Vector2{4.f, 0.f} + Vector2(std::cos(a) - 1.f, std::sin(a)) * 1.5f;
    }
    void Step() {
        player->MovePosition(PlayerAt(++step));
        // Steps the physics alone, not the game loop, so the rest of the frame stays out of the
        // measurement.
        world->Physics().OnFixedStep(0.02f);
    }
};

void BM_Stage1PhysicsStep(benchmark::State& state) {
    FirstStage stage;
    if (!stage.Load()) {
        state.SkipWithError("the first stage did not load");
        return;
    }
    for (auto _ : state) stage.Step();
    state.counters["colliders"] = static_cast<double>(stage.world->Physics().ColliderCount());
    state.counters["pairs"] = static_cast<double>(stage.world->Physics().TouchingPairCount());
}
BENCHMARK(BM_Stage1PhysicsStep);

// The same colliders, placed once, in a bare Box2D world; only the player's body moves.
void BM_Stage1RawBox2DStep(benchmark::State& state) {
    // The whole stage is loaded only to read its colliders and the player's path; it is not
    // stepped once the bare world has been filled.
    FirstStage stage;
    if (!stage.Load()) {
        state.SkipWithError("the first stage did not load");
        return;
    }
    BareFilter filter;
    b2World world(b2Vec2(0, 0));
    world.SetContactFilter(&filter);
    world.SetContinuousPhysics(false);
    b2Body* player = nullptr;
    int colliders = 0;
    for (Collider2D* c : stage.scenes->FindObjectsOfType<Collider2D>()) {
        ColliderShape s = c->Shape();
        Rigidbody2D* rb = c->AttachedRigidbody();
        b2BodyDef def;
        // Each collider gets a body of its own. Without a rigidbody, or with a static one, that
        // body is static; the other types become dynamic, since Box2D pairs need a dynamic side.
        def.type = rb && rb->BodyType() != ERigidbodyType2D::Static ? b2_dynamicBody : b2_staticBody;
        const Vector3 p = c->Transform()->Position();
        def.position.Set(p.x, p.y);
        def.angle = c->Transform()->Rotation().zDegrees * Mathf::Deg2Rad;
        def.fixedRotation = true;
        def.gravityScale = 0;
        def.allowSleep = false;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef fd;
        if (s.isCircle) {
            circle.m_p.Set(s.center.x, s.center.y);
            // The floor of 0.001, here and for the box, keeps a collider of no size from becoming
            // a degenerate shape.
            circle.m_radius = std::max(s.radius, 0.001f);
            fd.shape = &circle;
        } else {
            box.SetAsBox(std::max(s.halfExtents.x, 0.001f), std::max(s.halfExtents.y, 0.001f),
                         b2Vec2(s.center.x, s.center.y), 0.f);
            fd.shape = &box;
        }
        fd.isSensor = true;
        fd.filter = BareFilterData(c->GameObject()->Layer(), c->IsTrigger());
        body->CreateFixture(&fd);
        // After a successful Load stage.player is not null, so a collider without a rigidbody
        // cannot match here.
        if (rb == stage.player) player = body;
        ++colliders;
    }
    // Finds the first contacts before timing starts, as the warm-up step in RawStage does.
    world.Step(0.02f, 1, 1);
    int touching = 0, step = 0;
    for (auto _ : state) {
        // Follows the same path as FirstStage::Step, also starting from k = 1.
        const Vector2 p = stage.PlayerAt(++step);
        if (player) player->SetTransform(b2Vec2(p.x, p.y), 0);
        world.Step(0.02f, 1, 1);
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching() ? 1 : 0;
    }
    benchmark::DoNotOptimize(touching);
    state.counters["colliders"] = colliders;
}
BENCHMARK(BM_Stage1RawBox2DStep);

}  // namespace

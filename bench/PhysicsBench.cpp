// One physics step of a stage-sized scene (60 walls, 40 trigger zones, 25 moving creatures)
// and 1,000 circle casts, through our wrappers and on bare Box2D with the same shapes.
#include <benchmark/benchmark.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody2D.h"

using namespace Engine;

namespace {

constexpr int kWalls = 60, kZones = 40, kMovers = 25, kCasts = 1000;

Vector2 WallPos(int i) { return {static_cast<float>(i % 10) * 4.f, static_cast<float>(i / 10) * 6.f}; }
Vector2 ZonePos(int i) { return {2.f + static_cast<float>(i % 8) * 5.f, 1.f + static_cast<float>(i / 8) * 7.f}; }
// Creatures walk small circles that cross zones.
Vector2 MoverPos(int i, int step) {
    float a = static_cast<float>(step) * 0.05f + static_cast<float>(i);
    Vector2 c{3.f + static_cast<float>(i % 5) * 7.f, 2.f + static_cast<float>(i / 5) * 6.f};
    return c + Vector2(std::cos(a), std::sin(a)) * 2.f;
}
Vector2 CastDir(int k) { return {std::cos(static_cast<float>(k) * 0.7f), std::sin(static_cast<float>(k) * 0.7f)}; }

class Counter : public Component {
public:
    int count = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++count; }
    void OnTriggerStay2D(Collider2D*) override { ++count; }
    void OnTriggerExit2D(Collider2D*) override { ++count; }
};

struct Stage {
    World world;
    SceneManager& scenes = world.Scenes();
    PhysicsWorld& physics = world.Physics();
    std::vector<Rigidbody2D*> movers;
    int step = 0;
    Stage() {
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
        physics.OnFixedStep(0.02f);
    }
    void Step() {
        ++step;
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

struct RawStage {
    b2World world{b2Vec2(0, 0)};
    std::vector<b2Body*> movers;
    int step = 0;
    b2Body* Add(b2BodyType type, Vector2 p, Vector2 size) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(p.x, p.y);
        def.fixedRotation = true;
        def.gravityScale = 0;
        def.allowSleep = false;
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(size.x * .5f, size.y * .5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.isSensor = true;
        b->CreateFixture(&fd);
        return b;
    }
    RawStage() {
        for (int i = 0; i < kWalls; ++i) Add(b2_staticBody, WallPos(i), {1, 3});
        for (int i = 0; i < kZones; ++i) Add(b2_staticBody, ZonePos(i), {3, 3});
        for (int i = 0; i < kMovers; ++i) movers.push_back(Add(b2_dynamicBody, MoverPos(i, 0), {0.6f, 0.8f}));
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
            box.lowerBound.Set(std::min(o.x, o.x + t.x) - 0.4f, std::min(o.y, o.y + t.y) - 0.4f);
            box.upperBound.Set(std::max(o.x, o.x + t.x) + 0.4f, std::max(o.y, o.y + t.y) + 0.4f);
            query.found.clear();
            stage.world.QueryAABB(&query, box);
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
                if (b2ShapeCast(&out, &in) && out.lambda < best) best = out.lambda;
            }
            hits += best <= 1 ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RawBox2DCasts1000)->Unit(benchmark::kMicrosecond);

}  // namespace

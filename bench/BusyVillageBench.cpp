// The busy first stage, fully built: every kitchen, stand and hunting ground open, the cashier
// and the delivery man hired, guests walking in, buying, queueing and paying, every hunting
// ground full of monsters and the player hunting in one, fruit and coins in flight. It is
// reached through the game's own paths: a save record with every status Active and stocked
// shelves, the workers' stored settings, the player walked in by the joystick.
//
// Each run measures, over the same frames:
// - the game's frame (the whole loop of a headless frame), with the heap allocations inside it
//   counted by the counting allocator;
// - the bare library floor of the same work, replayed afterwards: a Box2D world holding the same
//   colliders with the same contact filter, moved to where the game's bodies were and stepped as
//   often; the game's own circle casts, box and circle overlaps asked of it with the same
//   arguments; a DetourCrowd on the game's mesh with the same agents, parameters and targets,
//   updated as often; the game's path and nearest-point queries asked of Detour directly.
//
// `scale` multiplies the guests and the monsters (the hunting grounds' counts in a copy of the
// content; guests beyond the village's own ten are sent in by its routine for extra guests).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <fstream>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "CountingAllocator.h"

#include "App/ContentTypes.h"
#include "App/Pilot.h"
#include "Creatures/Player.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Joystick.h"
#include "DetourCommon.h"
#include "Engine/Navigation/NavigationInternal.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Storage/StoredSettings.h"
#include "Items/Item.h"
#include "Managers/AssetsManager.h"
#include "Managers/GameManager.h"
#include "Managers/SaveRecord.h"
#include "Stages/HuntingZone.h"
#include "Stages/VillageZoneController.h"

namespace {

using Clock = std::chrono::steady_clock;
using Engine::Vector2;
using Engine::Vector3;

constexpr float kFrame = 1.f / 60.f;
// The warm-up runs three minutes, past the third autosave (every 60 s of game time): the
// player walks in, guests reach the desk and pay, and the pools grow to their peak (fruit lies
// for a minute before it ages out, so the item pool's peak comes after the first minute and a
// shorter warm-up measures the pool growing). The measured 50 s end before the fourth
// autosave (a save encodes the record and hands it to the writer thread, which allocates;
// SaveBench measures it).
constexpr double kWarmUpSeconds = 182.0;
constexpr int kMeasuredFrames = 3000;
const Vector2 kHuntingGround{-13.f, 5.5f};  // the apple ground's middle

// The content, with the hunting grounds' monster counts multiplied; the shipped folder itself
// when `scale` is 1.
std::filesystem::path ScaledContent(int scale, const std::filesystem::path& scratch) {
    const std::filesystem::path shipped = CANNERY_SOURCE_DIR "/content";
    if (scale == 1) return shipped;
    const std::filesystem::path copy = scratch / "content";
    std::filesystem::remove_all(copy);
    std::filesystem::copy(shipped, copy, std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::directory_iterator(copy / "templates")) {
        if (entry.path().filename().string().rfind("HuntingZone", 0) != 0) continue;
        nlohmann::json doc;
        std::ifstream(entry.path()) >> doc;
        std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& node) {
            if (node.is_object()) {
                for (auto& [key, value] : node.items()) {
                    if (key == "_monsterSpawnCount" && value.is_number_integer())
                        value = value.get<int>() * scale;
                    else
                        walk(value);
                }
            } else if (node.is_array()) {
                for (auto& value : node) walk(value);
            }
        };
        walk(doc);
        std::ofstream(entry.path()) << doc.dump(1);
    }
    return copy;
}

// --- what the game asked of the libraries, recorded frame by frame --------------------------

struct MirroredCollider {
    Engine::Ref<Engine::Collider2D> collider;
    bool dynamic = false;
    int layer = 0;
    bool trigger = false;
    Engine::ColliderShape shape;
};

struct CrowdEvent {
    enum class EKind { Add, Remove, Target, Reset, Params } kind;
    int frame = 0, slot = 0;
    float pos[3] = {};
    dtPolyRef ref = 0;
    dtCrowdAgentParams params{};
};

struct Recording {
    std::vector<MirroredCollider> colliders;
    // Per frame and collider: where it stood after the frame, and whether it was in the world.
    std::vector<b2Vec2> positions;
    std::vector<float> angles;
    std::vector<unsigned char> active;
    std::vector<int> steps;          // fixed steps per frame
    std::vector<int> crowdUpdates;   // crowd updates per frame
    std::vector<Engine::PhysicsQuery> physicsQueries;
    std::vector<size_t> physicsQueryEnd;  // per frame, one past its last query
    std::vector<Engine::NavigationQuery> navigationQueries;
    std::vector<size_t> navigationQueryEnd;
    std::vector<CrowdEvent> crowdEvents;
    int frames = 0;
};

void RecordPhysicsQuery(void* user, const Engine::PhysicsQuery& query) {
    static_cast<Recording*>(user)->physicsQueries.push_back(query);
}
void RecordNavigationQuery(void* user, const Engine::NavigationQuery& query) {
    static_cast<Recording*>(user)->navigationQueries.push_back(query);
}

// The crowd's slots as last seen, to record what changed in a frame.
struct CrowdWatch {
    struct Slot {
        bool active = false;
        dtPolyRef targetRef = 0;
        float targetPos[3] = {};
        unsigned char targetState = 0;
        float maxSpeed = 0.f;
    };
    std::vector<Slot> slots;

    void Look(dtCrowd& crowd, int frame, std::vector<CrowdEvent>& out) {
        slots.resize(static_cast<size_t>(crowd.getAgentCount()));
        for (int i = 0; i < crowd.getAgentCount(); ++i) {
            const dtCrowdAgent* ag = crowd.getAgent(i);
            Slot& s = slots[static_cast<size_t>(i)];
            if (ag->active != s.active) {
                CrowdEvent e{ag->active ? CrowdEvent::EKind::Add : CrowdEvent::EKind::Remove, frame, i};
                if (ag->active) {
                    dtVcopy(e.pos, ag->npos);
                    e.params = ag->params;
                }
                out.push_back(e);
                s = Slot{};
                s.active = ag->active;
                s.maxSpeed = ag->params.maxSpeed;
            }
            if (!ag->active) continue;
            if (ag->params.maxSpeed != s.maxSpeed) {
                CrowdEvent e{CrowdEvent::EKind::Params, frame, i};
                e.params = ag->params;
                out.push_back(e);
                s.maxSpeed = ag->params.maxSpeed;
            }
            const bool hasTarget = ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
                                   ag->targetState != DT_CROWDAGENT_TARGET_FAILED;
            const bool hadTarget = s.targetState != DT_CROWDAGENT_TARGET_NONE &&
                                   s.targetState != DT_CROWDAGENT_TARGET_FAILED;
            if (hasTarget && (!hadTarget || ag->targetRef != s.targetRef || !dtVequal(ag->targetPos, s.targetPos))) {
                CrowdEvent e{CrowdEvent::EKind::Target, frame, i};
                dtVcopy(e.pos, ag->targetPos);
                e.ref = ag->targetRef;
                out.push_back(e);
            } else if (!hasTarget && hadTarget) {
                out.push_back(CrowdEvent{CrowdEvent::EKind::Reset, frame, i});
            }
            s.targetRef = ag->targetRef;
            dtVcopy(s.targetPos, ag->targetPos);
            s.targetState = ag->targetState;
        }
    }
};

// --- the game ---------------------------------------------------------------------------------

struct BusyVillage {
    Engine::TypeRegistry types;
    std::optional<Engine::ContentSet> content;
    std::filesystem::path scratch;
    std::optional<Engine::StoredSettings> settings;
    std::unique_ptr<Engine::World> world;
    Engine::SceneManager* scenes = nullptr;
    Engine::GameLoop* loop = nullptr;
    Engine::Joystick* joystick = nullptr;
    Player* player = nullptr;
    VillageZoneController* village = nullptr;
    int scale = 1;
    float angle = 0.f;

    std::string Load(int scale_, const char* name) {
        scale = scale_;
        App::RegisterContentTypes(types);
        content.emplace(types);
        scratch = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch / "saves");
        if (!content->Load(ScaledContent(scale, scratch).string()).empty()) return "content has errors";
        AssetsManager::Instance().SetLoader([this](const std::string& path) { return content->FindAsset(path); });
        const std::filesystem::path saves = scratch / "saves";
        GameManager::ConfigureSaveFolder(saves);
        {
            nlohmann::json record = SaveRecord{};
            record["InitialTutorialClear"] = true;
            record["Gold"] = 0;  // the player hunts; no pad takes its gold on the way
            nlohmann::json statuses = nlohmann::json::object(), zones = nlohmann::json::object();
            nlohmann::json inputs = nlohmann::json::object(), outputs = nlohmann::json::object();
            for (const char* m : {"A", "B", "C"}) {
                statuses[std::string("Kitchen") + m + "_" + m] = "Active";
                statuses[std::string("Stand") + m + "_" + m] = "Active";
                zones[std::string("HuntingZone_") + m] = "Active";
                inputs[std::string("Kitchen") + m + "_" + m] = {{std::string("Material_") + m, 20}};
                outputs[std::string("Stand") + m + "_" + m] = {{std::string("Product") + m + "_" + m, 60 * scale}};
            }
            record["BuildingActiveStatuses"] = statuses;
            record["HuntingZoneActiveStatuses"] = zones;
            record["BuildingInputItems"] = inputs;
            record["BuildingOutputItems"] = outputs;
            std::ofstream(saves / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
        }
        settings.emplace(saves);
        settings->SetInt("unlock_sale", 1);
        settings->SetInt("unlock_deliver", 1);

        world = std::make_unique<Engine::World>(1);
        world->UseContent(*content);
        world->SetSettings(&*settings);
        scenes = &world->Scenes();
        loop = &world->Loop();
        content->RegisterScenes(*scenes);
        scenes->LoadScene("stage1");
        loop->RunFrame(kFrame);
        joystick = scenes->FindObjectOfType<Engine::Joystick>(true);
        player = scenes->FindObjectOfType<Player>();
        village = scenes->FindObjectOfType<VillageZoneController>();
        if (!joystick || !player || !village) return "the stage has no player, joystick or village";
        return {};
    }

    ~BusyVillage() {
        world.reset();
        AssetsManager::Instance().SetLoader([](const std::string&) { return nullptr; });
        GameManager::ConfigureSaveFolder(std::nullopt);
        std::filesystem::remove_all(scratch);
    }

    int GuestTarget() const { return VillageZoneController::_guestMaxCount * scale; }
    int Guests() const { return static_cast<int>(village->CurrentSpawnedGuests().size()); }

    // Between frames: the village sends its own guests up to ten; more come by its routine for
    // extra guests, one at a time.
    void TopUpGuests() {
        if (Guests() < GuestTarget()) village->StartCoroutine(village->SpawnGuestsWithDelay(1, 0.f));
    }

    // Walks the player into the hunting ground with the joystick; false if it never got there.
    bool WalkIntoHuntingGround(std::string& error) {
        App::Pilot pilot;
        if (!pilot.WalkTo(*player, *joystick, kHuntingGround, error)) return false;
        for (int i = 0; i < 1200 && pilot.IsWalking(); ++i) {
            pilot.Steer();
            TopUpGuests();
            loop->RunFrame(kFrame);
        }
        if (pilot.State() != App::Pilot::EState::Arrived) error = pilot.FailReason();
        pilot.Stop();
        return error.empty();
    }

    // The player walks a small circle inside the ground, so the weapon keeps finding monsters.
    void SteerHunting() {
        angle += 0.05f;
        joystick->SetScriptedDirection({std::cos(angle), std::sin(angle)});
    }

    int Monsters() const {
        int n = 0;
        for (const HuntingZone* zone : scenes->FindObjectsOfType<HuntingZone>())
            n += static_cast<int>(zone->CurrentSpawnedMonsters().size());
        return n;
    }
    int ItemsInFlight() const {
        int n = 0;
        for (const Item* item : scenes->FindObjectsOfType<Item>())
            if (item->Mover() && item->Mover()->IsRunning()) ++n;
        return n;
    }
};

void Snapshot(BusyVillage& game, Recording& rec) {
    for (Engine::Collider2D* c : game.scenes->FindObjectsOfType<Engine::Collider2D>(true)) {
        MirroredCollider m;
        m.collider = c;
        const Engine::Rigidbody2D* rb = c->AttachedRigidbody();
        m.dynamic = rb && rb->BodyType() != Engine::ERigidbodyType2D::Static;
        m.layer = c->GameObject()->Layer();
        m.trigger = c->IsTrigger();
        m.shape = c->Shape();
        rec.colliders.push_back(m);
    }
    const size_t n = rec.colliders.size() * (kMeasuredFrames + 1);
    rec.positions.reserve(n);
    rec.angles.reserve(n);
    rec.active.reserve(n);
    rec.physicsQueries.reserve(static_cast<size_t>(kMeasuredFrames) * 400);
    rec.navigationQueries.reserve(static_cast<size_t>(kMeasuredFrames) * 100);
    rec.crowdEvents.reserve(100000);
}

void RecordColliders(Recording& rec) {
    for (const MirroredCollider& m : rec.colliders) {
        const Engine::Collider2D* c = m.collider.Get();
        const bool on = c && c->IsActiveAndEnabled();
        rec.active.push_back(on ? 1 : 0);
        if (c) {
            const Vector3 p = c->Transform()->Position();
            rec.positions.push_back({p.x, p.y});
            rec.angles.push_back(c->Transform()->Rotation().zDegrees * Engine::Mathf::Deg2Rad);
        } else {
            rec.positions.push_back({0, 0});
            rec.angles.push_back(0);
        }
    }
}

// --- the floor: the same work on the bare libraries -------------------------------------------

// Fixture user data: the layer, and 256 for a trigger.
std::uintptr_t FixtureTag(int layer, bool trigger) {
    return static_cast<std::uintptr_t>(layer) | (trigger ? 256u : 0u);
}
int TagLayer(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer & 255u); }

// The pairs the game's world keeps: at least one side a trigger, on layers that touch.
struct FloorFilter : b2ContactFilter {
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const auto ta = a->GetUserData().pointer, tb = b->GetUserData().pointer;
        if (!(ta & 256u) && !(tb & 256u)) return false;
        return !Engine::Physics2D::GetIgnoreLayerCollision(static_cast<int>(ta & 255u), static_cast<int>(tb & 255u));
    }
};

struct Candidates : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

struct Floor {
    double physicsSeconds = 0, querySeconds = 0, crowdSeconds = 0, navQuerySeconds = 0;
    long touching = 0, hits = 0;
};

Floor RunFloor(const Recording& rec, Engine::NavigationWorld& navigation) {
    Floor out;
    FloorFilter filter;
    b2World world(b2Vec2(0, 0));
    world.SetContactFilter(&filter);
    world.SetContinuousPhysics(false);
    const size_t n = rec.colliders.size();
    std::vector<b2Body*> bodies(n, nullptr);
    for (size_t i = 0; i < n; ++i) {
        const MirroredCollider& m = rec.colliders[i];
        b2BodyDef def;
        def.type = m.dynamic ? b2_dynamicBody : b2_staticBody;
        def.position = rec.positions[i];
        def.angle = rec.angles[i];
        def.fixedRotation = true;
        def.gravityScale = 0;
        def.allowSleep = false;
        def.enabled = rec.active[i] != 0;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef fd;
        if (m.shape.isCircle) {
            circle.m_p.Set(m.shape.center.x, m.shape.center.y);
            circle.m_radius = std::max(m.shape.radius, 0.001f);
            fd.shape = &circle;
        } else {
            box.SetAsBox(std::max(m.shape.halfExtents.x, 0.001f), std::max(m.shape.halfExtents.y, 0.001f),
                         b2Vec2(m.shape.center.x, m.shape.center.y), 0.f);
            fd.shape = &box;
        }
        fd.isSensor = true;
        fd.userData.pointer = FixtureTag(m.layer, m.trigger);
        body->CreateFixture(&fd);
        bodies[i] = body;
    }
    world.Step(0.02f, 1, 1);

    // Detour on the game's own mesh: a crowd of the same capacity and settings, and a query.
    Engine::NavigationWorld::Impl& nav = navigation.Internals();
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(nav.crowd->getAgentCount(), Engine::NavigationWorld::Impl::kMaxAgentRadius, nav.mesh);
    for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i)
        crowd->setObstacleAvoidanceParams(i, nav.crowd->getObstacleAvoidanceParams(i));
    for (int i = 0; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i)
        *crowd->getEditableFilter(i) = *nav.crowd->getFilter(i);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(nav.mesh, 4096);
    std::vector<int> slotOf(static_cast<size_t>(nav.crowd->getAgentCount()), -1);

    Candidates candidates;
    candidates.found.reserve(256);
    b2CircleShape circle;
    size_t physicsQuery = 0, navQuery = 0, crowdEvent = 0;
    for (int frame = 0; frame <= rec.frames; ++frame) {
        // Where the game's bodies stood after this frame (frame 0: the snapshot).
        auto t0 = Clock::now();
        const size_t base = static_cast<size_t>(frame) * n;
        for (size_t i = 0; i < n; ++i) {
            if (!rec.colliders[i].dynamic) continue;
            const bool on = rec.active[base + i] != 0;
            if (bodies[i]->IsEnabled() != on) bodies[i]->SetEnabled(on);
            if (on) bodies[i]->SetTransform(rec.positions[base + i], rec.angles[base + i]);
        }
        if (frame == 0) {
            // Only the agents standing at the start; the measured frames follow.
        } else {
            for (int s = 0; s < rec.steps[static_cast<size_t>(frame - 1)]; ++s) {
                world.Step(0.02f, 1, 1);
                for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) out.touching += c->IsTouching();
            }
        }
        auto t1 = Clock::now();
        if (frame > 0) {
            for (; physicsQuery < rec.physicsQueryEnd[static_cast<size_t>(frame - 1)]; ++physicsQuery) {
                const Engine::PhysicsQuery& q = rec.physicsQueries[physicsQuery];
                b2AABB aabb;
                b2PolygonShape box;
                b2Transform xf;
                const b2Shape* shape = nullptr;
                b2Vec2 translation(0, 0);
                if (q.kind == Engine::PhysicsQuery::EKind::CircleCast) {
                    const Vector2 d = q.direction.Normalized();
                    translation.Set(d.x * q.distance, d.y * q.distance);
                    circle.m_radius = q.radius;
                    circle.m_p.SetZero();
                    shape = &circle;
                    xf.Set(b2Vec2(q.origin.x, q.origin.y), 0);
                    aabb.lowerBound.Set(std::min(q.origin.x, q.origin.x + translation.x) - q.radius,
                                        std::min(q.origin.y, q.origin.y + translation.y) - q.radius);
                    aabb.upperBound.Set(std::max(q.origin.x, q.origin.x + translation.x) + q.radius,
                                        std::max(q.origin.y, q.origin.y + translation.y) + q.radius);
                } else if (q.kind == Engine::PhysicsQuery::EKind::OverlapBox) {
                    box.SetAsBox(std::max(std::fabs(q.direction.x) * .5f, 1e-4f),
                                 std::max(std::fabs(q.direction.y) * .5f, 1e-4f));
                    box.m_radius = 0.f;
                    shape = &box;
                    xf.Set(b2Vec2(q.origin.x, q.origin.y), q.angle * Engine::Mathf::Deg2Rad);
                    box.ComputeAABB(&aabb, xf, 0);
                } else {
                    circle.m_radius = std::max(q.radius, 1e-4f);
                    circle.m_p.SetZero();
                    shape = &circle;
                    xf.Set(b2Vec2(q.origin.x, q.origin.y), 0);
                    circle.ComputeAABB(&aabb, xf, 0);
                }
                candidates.found.clear();
                world.QueryAABB(&candidates, aabb);
                const Engine::LayerMask mask(q.layerMask);
                for (b2Fixture* f : candidates.found) {
                    if (!mask.Contains(TagLayer(f))) continue;
                    if (q.kind == Engine::PhysicsQuery::EKind::CircleCast) {
                        b2ShapeCastInput in;
                        in.proxyA.Set(f->GetShape(), 0);
                        in.proxyB.Set(shape, 0);
                        in.transformA = f->GetBody()->GetTransform();
                        in.transformB = xf;
                        in.translationB = translation;
                        b2ShapeCastOutput cast;
                        out.hits += b2ShapeCast(&cast, &in);
                    } else {
                        out.hits += b2TestOverlap(f->GetShape(), 0, shape, 0, f->GetBody()->GetTransform(), xf);
                    }
                }
            }
        }
        auto t2 = Clock::now();
        // The crowd: the agents and targets the game's crowd had, then one update as it did.
        for (; crowdEvent < rec.crowdEvents.size() && rec.crowdEvents[crowdEvent].frame == frame; ++crowdEvent) {
            const CrowdEvent& e = rec.crowdEvents[crowdEvent];
            int& slot = slotOf[static_cast<size_t>(e.slot)];
            switch (e.kind) {
                case CrowdEvent::EKind::Add:
                    slot = crowd->addAgent(e.pos, &e.params);
                    break;
                case CrowdEvent::EKind::Remove:
                    if (slot >= 0) crowd->removeAgent(slot);
                    slot = -1;
                    break;
                case CrowdEvent::EKind::Target:
                    if (slot >= 0) crowd->requestMoveTarget(slot, e.ref, e.pos);
                    break;
                case CrowdEvent::EKind::Reset:
                    if (slot >= 0) crowd->resetMoveTarget(slot);
                    break;
                case CrowdEvent::EKind::Params:
                    if (slot >= 0) crowd->updateAgentParameters(slot, &e.params);
                    break;
            }
        }
        if (frame > 0)
            for (int u = 0; u < rec.crowdUpdates[static_cast<size_t>(frame - 1)]; ++u) crowd->update(kFrame, nullptr);
        auto t3 = Clock::now();
        if (frame > 0) {
            for (; navQuery < rec.navigationQueryEnd[static_cast<size_t>(frame - 1)]; ++navQuery) {
                const Engine::NavigationQuery& q = rec.navigationQueries[navQuery];
                dtQueryFilter f;
                f.setIncludeFlags(static_cast<unsigned short>(q.areaMask & 0xffff));
                if (q.kind == Engine::NavigationQuery::EKind::SamplePosition) {
                    const float p[3] = {q.source.x, 0.f, q.source.y};
                    const float ext[3] = {q.maxDistance, 2.f, q.maxDistance};
                    dtPolyRef ref = 0;
                    float nearest[3];
                    query->findNearestPoly(p, ext, &f, &ref, nearest);
                    out.hits += ref != 0;
                } else {
                    const float s[3] = {q.source.x, 0.f, q.source.y}, t[3] = {q.target.x, 0.f, q.target.y};
                    const float ext[3] = {1.f, 2.f, 1.f};
                    dtPolyRef startRef = 0, endRef = 0;
                    float spos[3], epos[3];
                    query->findNearestPoly(s, ext, &f, &startRef, spos);
                    query->findNearestPoly(t, ext, &f, &endRef, epos);
                    if (!startRef || !endRef) continue;
                    dtPolyRef polys[512];
                    int polyCount = 0;
                    query->findPath(startRef, endRef, spos, epos, &f, polys, &polyCount, 512);
                    if (polyCount == 0) continue;
                    float corners[256 * 3];
                    unsigned char flags[256];
                    dtPolyRef refs[256];
                    int cornerCount = 0;
                    query->findStraightPath(spos, epos, polys, polyCount, corners, flags, refs, &cornerCount, 256);
                    out.hits += cornerCount;
                }
            }
        }
        auto t4 = Clock::now();
        if (frame > 0) {
            out.physicsSeconds += std::chrono::duration<double>(t1 - t0).count();
            out.querySeconds += std::chrono::duration<double>(t2 - t1).count();
            out.crowdSeconds += std::chrono::duration<double>(t3 - t2).count();
            out.navQuerySeconds += std::chrono::duration<double>(t4 - t3).count();
        }
    }
    benchmark::DoNotOptimize(out.touching);
    benchmark::DoNotOptimize(out.hits);
    dtFreeNavMeshQuery(query);
    dtFreeCrowd(crowd);
    return out;
}

void BM_BusyVillage(benchmark::State& state) {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    const int scale = static_cast<int>(state.range(0));
    BusyVillage game;
    if (const std::string error = game.Load(scale, "cannery-busy-bench"); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (std::string error; !game.WalkIntoHuntingGround(error)) {
        error = "the player did not reach the hunting ground: " + error;
        state.SkipWithError(error.c_str());
        return;
    }
    // The rest of the warm-up: guests reach the desk and pay, the player hunts. The frame of
    // the autosave is timed: it encodes the record and hands it over, never waiting for the disk.
    GameManager* root = GameManager::InstanceIfAny();
    double saveFrameSeconds = 0;
    while (Engine::Time::Now() < kWarmUpSeconds) {
        game.SteerHunting();
        game.TopUpGuests();
        const float timerBefore = root ? root->SaveTimer() : 0.f;
        const auto start = Clock::now();
        game.loop->RunFrame(kFrame);
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        if (root && root->SaveTimer() < timerBefore) saveFrameSeconds = took;
    }
    const double measuredFrom = Engine::Time::Now();
    const float saveTimer = GameManager::InstanceIfAny() ? GameManager::InstanceIfAny()->SaveTimer() : 0.f;

    Recording rec;
    Snapshot(game, rec);
    RecordColliders(rec);
    Engine::PhysicsWorld& physics = game.world->Physics();
    Engine::NavigationWorld& navigation = game.world->Navigation();
    CrowdWatch watch;
    watch.Look(*navigation.Internals().crowd, 0, rec.crowdEvents);
    physics.ObserveQueries(&RecordPhysicsQuery, &rec);
    navigation.ObserveQueries(&RecordNavigationQuery, &rec);

    const Engine::PhysicsCounts physicsBefore = physics.Counts();
    const Engine::NavigationCounts navigationBefore = navigation.Counts();
    unsigned long long allocations = 0;
    double seconds = 0, worst = 0;
    const bool tracing = std::getenv("CANNERY_ALLOC_TRACE") != nullptr;
    long guests = 0, monsters = 0, flying = 0, samples = 0;
    for (auto _ : state) {
        game.SteerHunting();
        game.TopUpGuests();
        const std::uint64_t steps = physics.Counts().steps, updates = navigation.Counts().crowdUpdates;
        CountingAllocator::SetTracing(tracing);
        const unsigned long long before = CountingAllocator::Count();
        const auto start = Clock::now();
        game.loop->RunFrame(kFrame);
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        CountingAllocator::SetTracing(false);
        allocations += CountingAllocator::Count() - before;
        seconds += took;
        worst = std::max(worst, took);
        state.SetIterationTime(took);
        ++rec.frames;
        rec.steps.push_back(static_cast<int>(physics.Counts().steps - steps));
        rec.crowdUpdates.push_back(static_cast<int>(navigation.Counts().crowdUpdates - updates));
        rec.physicsQueryEnd.push_back(rec.physicsQueries.size());
        rec.navigationQueryEnd.push_back(rec.navigationQueries.size());
        RecordColliders(rec);
        watch.Look(*navigation.Internals().crowd, rec.frames, rec.crowdEvents);
        if (rec.frames % 60 == 0) {
            guests += game.Guests();
            monsters += game.Monsters();
            flying += game.ItemsInFlight();
            ++samples;
        }
    }
    physics.ObserveQueries(nullptr, nullptr);
    navigation.ObserveQueries(nullptr, nullptr);
    CountingAllocator::PrintTraces();
    const Engine::PhysicsCounts& p = physics.Counts();
    const Engine::NavigationCounts& nc = navigation.Counts();
    const double frames = std::max(rec.frames, 1);

    // The busy record's encoding, as the autosave does it on the main thread.
    double encodeSeconds = 0;
    size_t encodedBytes = 0;
    if (root) {
        std::string out;
        constexpr int kEncodes = 200;
        const auto start = Clock::now();
        for (int i = 0; i < kEncodes; ++i) {
            out.clear();
            root->SaveRecord().EncodeJson(out);
        }
        encodeSeconds = std::chrono::duration<double>(Clock::now() - start).count() / kEncodes;
        encodedBytes = out.size();
    }

    const Floor floor = RunFloor(rec, navigation);
    const double floorSeconds = floor.physicsSeconds + floor.querySeconds + floor.crowdSeconds + floor.navQuerySeconds;
    auto perFrameUs = [&](double s) { return s / frames * 1e6; };
    state.counters["frame_us"] = perFrameUs(seconds);
    state.counters["worst_frame_us"] = worst * 1e6;
    state.counters["floor_us"] = perFrameUs(floorSeconds);
    state.counters["floor_step_us"] = perFrameUs(floor.physicsSeconds);
    state.counters["floor_queries_us"] = perFrameUs(floor.querySeconds);
    state.counters["floor_crowd_us"] = perFrameUs(floor.crowdSeconds);
    state.counters["floor_paths_us"] = perFrameUs(floor.navQuerySeconds);
    state.counters["ratio"] = floorSeconds > 0 ? seconds / floorSeconds : 0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["steps_per_frame"] = static_cast<double>(p.steps - physicsBefore.steps) / frames;
    state.counters["casts_per_frame"] = static_cast<double>(p.circleCasts - physicsBefore.circleCasts) / frames;
    state.counters["box_overlaps_per_frame"] = static_cast<double>(p.boxOverlaps - physicsBefore.boxOverlaps) / frames;
    state.counters["circle_overlaps_per_frame"] =
        static_cast<double>(p.circleOverlaps - physicsBefore.circleOverlaps) / frames;
    state.counters["paths_per_frame"] = static_cast<double>(nc.paths - navigationBefore.paths) / frames;
    state.counters["samples_per_frame"] = static_cast<double>(nc.samples - navigationBefore.samples) / frames;
    state.counters["colliders"] = static_cast<double>(rec.colliders.size());
    state.counters["agents"] = navigation.AgentCount();
    const double s = static_cast<double>(std::max(samples, 1L));
    state.counters["autosave_frame_us"] = saveFrameSeconds * 1e6;
    state.counters["record_encode_us"] = encodeSeconds * 1e6;
    state.counters["record_bytes"] = static_cast<double>(encodedBytes);
    state.counters["measured_from_s"] = measuredFrom;
    state.counters["save_timer_at_start_s"] = saveTimer;
    state.counters["guests"] = static_cast<double>(guests) / s;
    state.counters["monsters"] = static_cast<double>(monsters) / s;
    state.counters["items_in_flight"] = static_cast<double>(flying) / s;
}
// The same busy village drawn by the software renderer at 720 x 1280 (screenshots, windows on
// machines without a GPU): the camera follows the player hunting, so the ground with its
// monsters, the fruit in flight and the heads-up display are on the screen. Each iteration is
// one game frame and its drawing; the time is the drawing's, the game loop's is reported apart.
void BM_BusyVillageDraw(benchmark::State& state) {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    BusyVillage game;
    if (const std::string error = game.Load(1, "cannery-busy-draw-bench"); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto renderer = Engine::Renderer::CreateOffscreen(720, 1280, game.scratch / "sprites");
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    if (std::string error; !game.WalkIntoHuntingGround(error)) {
        error = "the player did not reach the hunting ground: " + error;
        state.SkipWithError(error.c_str());
        return;
    }
    while (Engine::Time::Now() < kWarmUpSeconds) {
        game.SteerHunting();
        game.TopUpGuests();
        game.loop->RunFrame(kFrame);
    }
    // Two seconds drawn first: the software renderer makes its sprite copies a few a frame.
    for (int i = 0; i < 120; ++i) {
        game.SteerHunting();
        game.TopUpGuests();
        game.loop->RunFrame(kFrame);
        renderer->RenderFrame();
    }
    double drawSeconds = 0, loopSeconds = 0;
    long items = 0;
    for (auto _ : state) {
        game.SteerHunting();
        game.TopUpGuests();
        const auto start = Clock::now();
        game.loop->RunFrame(kFrame);
        const auto drawStart = Clock::now();
        renderer->RenderFrame();
        const auto end = Clock::now();
        loopSeconds += std::chrono::duration<double>(drawStart - start).count();
        const double draw = std::chrono::duration<double>(end - drawStart).count();
        drawSeconds += draw;
        state.SetIterationTime(draw);
        items += renderer->LastDrawnWorldItems();
    }
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["draw_ms"] = drawSeconds / frames * 1e3;
    state.counters["loop_ms"] = loopSeconds / frames * 1e3;
    state.counters["world_items"] = static_cast<double>(items) / frames;
}
BENCHMARK(BM_BusyVillageDraw)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_BusyVillage)
    ->Arg(1)
    ->Arg(10)
    ->ArgName("scale")
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

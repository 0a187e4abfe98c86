#include "App/Pilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Creatures/Player.h"
#include "Creatures/PlayerStatsModule.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshBuildSource.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Collider2D.h"
#include "Modules/DesignPatterns/Keys/LayerMaskParserModule.h"

namespace App {

namespace {

// Walkable ground reaches this far past the outermost collider, so a walker at the edge of
// a stage without walls still stands on it.
constexpr float kGroundMargin = 2.f;

float DistanceToSegment(Engine::Vector2 p, Engine::Vector2 a, Engine::Vector2 b) {
    const Engine::Vector2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    const float t = len2 > 0.f ? std::clamp(Engine::Vector2::Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return Engine::Vector2::Distance(p, a + ab * t);
}

}  // namespace

Pilot::Pilot() : Pilot(Settings{}) {}
Pilot::Pilot(Settings settings) : _settings(settings), _navigation(std::make_unique<Engine::NavigationWorld>()) {}
Pilot::~Pilot() = default;

Engine::NavMeshBuildSource Pilot::SolidColliders(const Engine::SceneManager& scenes, int layerMask,
                                                 const std::vector<Engine::Vector2>& alsoCover) {
    Engine::NavMeshBuildSource source;
    const Engine::LayerMask mask(layerMask);
    float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float hi[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    auto cover = [&](Engine::Vector2 a, Engine::Vector2 b) {
        lo[0] = std::min(lo[0], a.x), lo[1] = std::min(lo[1], a.y);
        hi[0] = std::max(hi[0], b.x), hi[1] = std::max(hi[1], b.y);
    };
    for (const Engine::Collider2D* c : scenes.FindObjectsOfType<Engine::Collider2D>()) {
        if (c->IsTrigger() || !c->Enabled() || !mask.Contains(c->GameObject()->Layer())) continue;
        const Engine::ColliderShape shape = c->Shape();
        const Engine::Vector2 at = Engine::Vector2(c->Transform()->Position()) + shape.center;
        if (shape.isCircle) {
            if (!(shape.radius > 0.f)) continue;
            source.circles.push_back({at, shape.radius});
            cover(at - Engine::Vector2{shape.radius, shape.radius}, at + Engine::Vector2{shape.radius, shape.radius});
        } else {
            // The stage's boxes stand square; a turned one blocks its whole bounding box.
            const Engine::Bounds b = c->Bounds();
            if (!(b.size.x > 0.f) || !(b.size.y > 0.f)) continue;
            source.boxes.push_back({Engine::Vector2(b.center), Engine::Vector2(b.size), 0.f});
            cover(Engine::Vector2(b.Min()), Engine::Vector2(b.Max()));
        }
    }
    for (Engine::Vector2 p : alsoCover) cover(p, p);
    if (lo[0] > hi[0]) return source;  // nothing to stand on
    const Engine::Vector2 min{lo[0] - kGroundMargin, lo[1] - kGroundMargin};
    const Engine::Vector2 max{hi[0] + kGroundMargin, hi[1] + kGroundMargin};
    source.ground.push_back({(min + max) * 0.5f, max - min});
    return source;
}

bool Pilot::WalkTo(Player& player, Engine::Joystick& joystick, Engine::Vector2 target, std::string& error) {
    Stop();
    _player = &player;
    _joystick = &joystick;
    _target = target;
    _offset = {};
    _radius = 0.f;
    if (const auto* box = player.GetComponent<Engine::BoxCollider2D>()) {
        const Engine::ColliderShape shape = box->Shape();
        _offset = shape.center;
        _radius = shape.halfExtents.y;
    }
    _plans = 0;
    _replansWithoutHeadway = 0;
    const bool finite = std::isfinite(target.x) && std::isfinite(target.y);
    if (!finite) error = "the target is not a finite point";
    if (!finite || !Plan(error)) {
        Fail(error);
        return false;
    }
    _state = EState::Walking;
    return true;
}

bool Pilot::Plan(std::string& error) {
    Player* player = _player.Get();
    if (!player) {
        error = "the player is gone";
        return false;
    }
    const Engine::Vector2 from = Centre(), to = _target + _offset;
    // The stage changes as it is played (barriers open, buildings grow in), so every plan
    // looks at the colliders as they stand now.
    Engine::NavMeshBuildSource source =
        SolidColliders(Engine::SceneManager::Current(), LayerMaskParserModule::CollisionLayerMask().value, {from, to});
    for (const auto& [avoidedCentre, side] : _avoided) {
        // A copy: clang 14 cannot capture a structured binding in a lambda.
        const Engine::Vector2 centre = avoidedCentre;
        const float reach = side * 0.5f + _radius + _settings.clearance;
        auto inside = [&](Engine::Vector2 p) {
            return std::abs(p.x - centre.x) <= reach && std::abs(p.y - centre.y) <= reach;
        };
        if (!source.ground.empty() && !inside(from) && !inside(to))
            source.boxes.push_back({centre, Engine::Vector2{side, side}, 0.f});
    }
    Engine::NavMeshBuildSettings settings;
    settings.cellSize = _settings.cellSize;
    settings.agentRadius = std::ceil((_radius + _settings.clearance) / _settings.cellSize - 1e-3f) * _settings.cellSize;
    settings.minRegionArea = 0.f;
    if (source.ground.empty()) {
        error = "no walkable area could be made of the stage";
        return false;
    }
    // Building the mesh costs tens of milliseconds on a whole stage; plans again on an
    // unchanged stage only ask for a path.
    std::vector<float> shapes = {settings.cellSize, settings.agentRadius};
    for (const auto& g : source.ground) shapes.insert(shapes.end(), {g.center.x, g.center.y, g.size.x, g.size.y});
    for (const auto& b : source.boxes) shapes.insert(shapes.end(), {b.center.x, b.center.y, b.size.x, b.size.y});
    for (const auto& c : source.circles) shapes.insert(shapes.end(), {c.center.x, c.center.y, c.radius});
    if (shapes != _meshShapes || !_navigation->HasMesh()) {
        std::string why;
        _meshShapes.clear();
        if (!_navigation->Build(source, settings, &why)) {
            error = "no walkable area could be made of the stage: " + why;
            return false;
        }
        _meshShapes = std::move(shapes);
    }
    Engine::NavMeshPath path;
    // A partial path ends short of a target walled off from the player: no walk at all beats
    // one that stops at the fence.
    if (!_navigation->CalculatePath(from, to, Engine::NavMesh::AllAreas, path) || path.Corners().empty() ||
        path.Status() != Engine::ENavMeshPathStatus::PathComplete) {
        error = "no walkable path from (" + std::to_string(from.x - _offset.x) + ", " +
                std::to_string(from.y - _offset.y) + ") to (" + std::to_string(_target.x) + ", " +
                std::to_string(_target.y) + ")";
        return false;
    }
    // The path starts where the mesh lets the circle stand nearest the player; a player
    // closer to a wall than the clearance first steps out to there.
    _corners.assign(1, from);
    for (const Engine::Vector3& c : path.Corners())
        if (Engine::Vector2::Distance(_corners.back(), c) > 1e-3f) _corners.emplace_back(c.x, c.y);
    _next = _corners.size() > 1 ? 1 : 0;
    ++_plans;
    _headwayCheckTime = Engine::Time::Now();
    _headwayCheckPosition = from;
    return true;
}

void Pilot::Steer() {
    if (_state != EState::Walking) return;
    if (!_player || !_joystick) {
        Fail(!_player ? "the player is gone" : "the joystick is gone");
        return;
    }
    const Engine::Vector2 at = Centre();
    const float reach = ReachDistance();
    // The path ends where the mesh lets the circle stand nearest the target.
    if (Engine::Vector2::Distance(at, _corners.back()) <= reach) {
        Release();
        _state = EState::Arrived;
        return;
    }
    while (_next + 1 < _corners.size() && Engine::Vector2::Distance(at, _corners[_next]) <= reach) ++_next;

    // Pushed off the path, or no headway for a while: plan again from here.
    const Engine::Vector2 legStart = _corners[_next > 0 ? _next - 1 : 0];
    const bool offPath = DistanceToSegment(at, legStart, _corners[_next]) > _settings.offPathDistance;
    const bool stuck = Engine::Time::Now() - _headwayCheckTime >= _settings.stuckSeconds &&
                       Engine::Vector2::Distance(at, _headwayCheckPosition) < _settings.stuckDistance;
    if (offPath || stuck) {
        std::string error;
        if (++_replansWithoutHeadway > _settings.maxReplans) error = "the player makes no headway";
        if (!error.empty() || !Plan(error)) {
            Fail(error);
            return;
        }
    } else if (Engine::Time::Now() - _headwayCheckTime >= _settings.stuckSeconds) {
        _replansWithoutHeadway = 0;
        _headwayCheckTime = Engine::Time::Now();
        _headwayCheckPosition = at;
    }
    const Engine::Vector2 toCorner = _corners[_next] - at;
    const float length = toCorner.Magnitude();
    if (length > 1e-5f) _joystick->SetScriptedDirection(toCorner / length);
}

void Pilot::Stop() {
    if (_state == EState::Walking) Release();
    _state = EState::Idle;
    _corners.clear();
    _failReason.clear();
}

void Pilot::Fail(std::string why) {
    Release();
    _state = EState::Failed;
    _failReason = std::move(why);
}

void Pilot::Release() {
    if (Engine::Joystick* joystick = _joystick.Get()) joystick->ClearScriptedDirection();
}

Engine::Vector2 Pilot::Centre() const {
    const Player* player = _player.Get();
    return player ? Engine::Vector2(player->Transform()->Position()) + _offset : _target + _offset;
}

float Pilot::ReachDistance() const {
    // At least most of what one frame carries the player (a slow window frame runs several
    // fixed steps), so it cannot step back and forth over the point.
    const Player* player = _player.Get();
    const float frame = std::max(Engine::Time::FixedDeltaTime(), Engine::Time::DeltaTime());
    const float travel = player && player->PlayerStatsModule ? player->PlayerStatsModule->MovementSpeed() * frame : 0.f;
    return std::max(_settings.arrivalDistance, 0.75f * travel);
}

std::vector<Engine::Vector2> Pilot::Corners() const {
    std::vector<Engine::Vector2> out;
    out.reserve(_corners.size());
    for (Engine::Vector2 c : _corners) out.push_back(c - _offset);
    return out;
}

}  // namespace App

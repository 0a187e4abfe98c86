#include "Engine/Navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "DetourCommon.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavigationInternal.h"

namespace Engine {

namespace {
constexpr float kJoinRadius = NavigationWorld::pathEndSearchRadius;
constexpr float kAgentHeight = 2.f;
// An agent pushed this far past its stop walks back; less than that is jostling.
constexpr float kResumeMargin = 0.25f;
constexpr float kTeleportTolerance = 1e-3f;

float SumAlong(const float start[3], const float* corners, int count) {
    float sum = 0.f;
    const float* prev = start;
    for (int i = 0; i < count; ++i) {
        const float* c = &corners[i * 3];
        sum += std::hypot(c[0] - prev[0], c[2] - prev[2]);
        prev = c;
    }
    return sum;
}

// Corners of the whole corridor from the agent's position (the crowd keeps only a few).
int CorridorCorners(const dtNavMeshQuery& q, const dtCrowdAgent& ag, float* corners, int max) {
    unsigned char flags[NavigationWorld::Impl::kMaxCorners];
    dtPolyRef refs[NavigationWorld::Impl::kMaxCorners];
    int n = 0;
    if (dtStatusFailed(q.findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                                          ag.corridor.getPathCount(), corners, flags, refs, &n, max)))
        return 0;
    return n;
}
}  // namespace

NavMeshAgent::~NavMeshAgent() {
    if (_world) {
        Leave();
        _world->Unregister(this);
    }
}

void NavMeshAgent::Reflect(FieldVisitor& v) {
    Field(v, "speed", _speed);
    Field(v, "acceleration", _acceleration);
    Field(v, "stoppingDistance", _stoppingDistance);
    Field(v, "radius", _radius);
    Field(v, "autoBraking", _autoBraking);
    Field(v, "updateRotation", _updateRotation);
    Field(v, "updateUpAxis", _updateUpAxis);
    Field(v, "autoTraverseOffMeshLink", _autoTraverseOffMeshLink);
    Field(v, "obstacleAvoidanceType", _obstacleAvoidanceType);
}

void NavMeshAgent::OnEnable() {
    if (EnsureWorld() && _world->Internals().crowd) Join(Transform()->Position());
}

void NavMeshAgent::OnDisable() {
    Leave();
    if (_world) _world->Unregister(this);
    _world = nullptr;
}

void NavMeshAgent::OnDestroy() { OnDisable(); }

NavigationWorld* NavMeshAgent::EnsureWorld() {
    if (!_world && IsActiveAndEnabled()) {
        _world = NavigationWorld::Current();
        if (_world) _world->Register(this);
    }
    return _world;
}

void NavMeshAgent::ForgetWorld() {
    _world = nullptr;
    _crowdIndex = -1;
    _hasPath = false;
    _velocity = {};
    _remainingDistance = 0.f;
}

bool NavMeshAgent::Join(Vector3 position) {
    Leave();
    _lastWritten = position;  // an agent that cannot join tries again only once it is moved
    if (!_world || !_world->Internals().crowd) return false;
    NavigationWorld::Impl& w = _world->Internals();
    float nearest[3];
    if (FindNearestWithin(*w.query, *w.crowd->getFilter(0), position, kJoinRadius, nearest) == 0) return false;

    dtCrowdAgentParams params{};
    params.radius = _radius;
    params.height = kAgentHeight;
    params.maxAcceleration = _acceleration;
    params.maxSpeed = 0.f;
    int index = w.crowd->addAgent(nearest, &params);
    if (index < 0) {
        // Full: a crowd twice the size takes every agent again, this one included.
        if (w.crowdCapacity >= 1 << 14) return false;
        _world->RebuildCrowd(w.crowdCapacity * 2);
        return _crowdIndex >= 0;
    }
    // The crowd accepts agents it cannot place and never moves them; we placed it ourselves,
    // but check anyway.
    if (w.crowd->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
        w.crowd->removeAgent(index);
        return false;
    }
    _crowdIndex = index;
    _hasPath = false;
    _arrived = false;
    _pathStatus = ENavMeshPathStatus::PathInvalid;
    _remainingDistance = 0.f;
    _velocity = {};
    const Vector3 placed = FromRecast(nearest, position.z);
    Transform()->SetPosition(placed);
    _lastWritten = placed;
    ApplyParams();
    return true;
}

void NavMeshAgent::Leave() {
    if (_crowdIndex >= 0 && _world && _world->Internals().crowd) _world->Internals().crowd->removeAgent(_crowdIndex);
    _crowdIndex = -1;
    _velocity = {};
}

bool NavMeshAgent::ShouldHold() const { return _isStopped || !_hasPath || _arrived; }

void NavMeshAgent::ApplyParams() {
    if (_crowdIndex < 0) return;
    dtCrowd& crowd = *_world->Internals().crowd;
    dtCrowdAgentParams p = crowd.getAgent(_crowdIndex)->params;
    p.radius = std::min(_radius, NavigationWorld::Impl::kMaxAgentRadius);
    p.height = kAgentHeight;
    p.maxAcceleration = _acceleration;
    // A held agent keeps its corridor (so remaining distance stays known) and simply brakes.
    p.maxSpeed = ShouldHold() ? 0.f : _speed;
    p.collisionQueryRange = p.radius * 12.f;
    p.pathOptimizationRange = p.radius * 30.f;
    p.separationWeight = 2.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (_obstacleAvoidanceType != EObstacleAvoidanceType::NoObstacleAvoidance) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(_obstacleAvoidanceType) - 1);
    }
    p.queryFilterType = 0;
    crowd.updateAgentParameters(_crowdIndex, &p);
}

void NavMeshAgent::SyncWithTransform() {
    // Placed by hand earlier this frame (a pooled guest being set up): stand there before
    // planning, so the path starts where the object is.
    const Vector3 here = Transform()->Position();
    if (!(Vector2::Distance(here, _lastWritten) <= kTeleportTolerance)) Join(here);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (EnsureWorld()) SyncWithTransform();
    if (!_world || _crowdIndex < 0) {
        Log::Warning("NavMeshAgent on '" + GameObject()->Name() +
                     "': SetDestination needs an active agent placed on the navigation mesh");
        return false;
    }
    return PlanTo(target);
}

bool NavMeshAgent::PlanTo(Vector3 target) {
    if (_crowdIndex < 0) return false;
    NavigationWorld::Impl& w = _world->Internals();
    const dtQueryFilter& filter = *w.crowd->getFilter(0);
    float epos[3];
    const dtPolyRef endRef = FindNearestWithin(*w.query, filter, target, NavigationWorld::pathEndSearchRadius, epos);
    if (!endRef) return false;
    dtCrowdAgent* ag = w.crowd->getEditableAgent(_crowdIndex);
    dtPolyRef polys[NavigationWorld::Impl::kMaxPathPolys];
    int n = 0;
    const dtStatus status = w.query->findPath(ag->corridor.getFirstPoly(), endRef, ag->npos, epos, &filter, polys, &n,
                                              NavigationWorld::Impl::kMaxPathPolys);
    if (dtStatusFailed(status) || n == 0) return false;
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[n - 1] != endRef;
    float endPos[3] = {epos[0], epos[1], epos[2]};
    if (polys[n - 1] != endRef) w.query->closestPointOnPoly(polys[n - 1], epos, endPos, nullptr);
    FollowCorridor(endPos, polys, n, partial);
    _destination = FromRecast(epos, target.z);
    return true;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    if (EnsureWorld()) SyncWithTransform();
    if (!_world || _crowdIndex < 0 || path.Status() == ENavMeshPathStatus::PathInvalid || path._polys.empty() ||
        path._corners.empty() || path._meshVersion != _world->MeshVersion())
        return false;
    NavigationWorld::Impl& w = _world->Internals();
    const dtCrowdAgent* ag = w.crowd->getAgent(_crowdIndex);
    // The path may start behind the agent; follow it from the polygon the agent stands on.
    // Copied on the stack: walkers hand their agents a fresh path every step.
    const auto here = std::find(path._polys.begin(), path._polys.end(), ag->corridor.getFirstPoly());
    if (here == path._polys.end()) return PlanTo(path._corners.back());
    dtPolyRef polys[NavigationWorld::Impl::kMaxPathPolys];
    int count = 0;
    for (auto p = here; p != path._polys.end() && count < NavigationWorld::Impl::kMaxPathPolys; ++p)
        polys[count++] = static_cast<dtPolyRef>(*p);
    float endPos[3];
    ToRecast(path._corners.back(), endPos);
    FollowCorridor(endPos, polys, count, path.Status() == ENavMeshPathStatus::PathPartial);
    _destination = path._corners.back();
    return true;
}

void NavMeshAgent::FollowCorridor(const float endPos[3], const std::uint32_t* polys, int count, bool partial) {
    // What the crowd does itself once a requested path arrives, without waiting frames for it.
    dtCrowdAgent* ag = _world->Internals().crowd->getEditableAgent(_crowdIndex);
    const dtPolyRef standingOn = ag->corridor.getFirstPoly();
    ag->corridor.setCorridor(endPos, polys, count);
    // The walls the crowd steers clear of are gathered around the polygon the agent stands on;
    // a new path from that same polygon keeps them (walkers are handed a fresh path every
    // step, and gathering them again each time was most of the crowd's work).
    if (count == 0 || polys[0] != standingOn) ag->boundary.reset();
    ag->partial = partial;
    ag->targetRef = polys[count - 1];
    dtVcopy(ag->targetPos, endPos);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.f;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->ncorners = 0;
    _hasPath = true;
    _arrived = false;
    _pathStatus = partial ? ENavMeshPathStatus::PathPartial : ENavMeshPathStatus::PathComplete;
    UpdateRemaining();
    ApplyParams();
}

void NavMeshAgent::ResetPath() {
    if (_crowdIndex >= 0) _world->Internals().crowd->resetMoveTarget(_crowdIndex);
    _hasPath = false;
    _arrived = false;
    _pathStatus = ENavMeshPathStatus::PathInvalid;
    _remainingDistance = 0.f;
    ApplyParams();
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!EnsureWorld()) return false;
    if (Join(position)) return true;
    Transform()->SetPosition(position);
    _lastWritten = position;
    _hasPath = false;
    return false;
}

bool NavMeshAgent::PathPending() const {
    if (_crowdIndex < 0 || !_hasPath) return false;
    const unsigned char s = _world->Internals().crowd->getAgent(_crowdIndex)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::HasPath() const { return _crowdIndex >= 0 && _hasPath; }

NavMeshPath NavMeshAgent::Path() const {
    NavMeshPath out;
    if (!HasPath()) return out;
    NavigationWorld::Impl& w = _world->Internals();
    const dtCrowdAgent& ag = *w.crowd->getAgent(_crowdIndex);
    float corners[NavigationWorld::Impl::kMaxCorners * 3];
    const int n = CorridorCorners(*w.query, ag, corners, NavigationWorld::Impl::kMaxCorners);
    for (int i = 0; i < n; ++i) out._corners.push_back(FromRecast(&corners[i * 3]));
    out._polys.assign(ag.corridor.getPath(), ag.corridor.getPath() + ag.corridor.getPathCount());
    out._status = _pathStatus;
    out._meshVersion = _world->MeshVersion();
    return out;
}

void NavMeshAgent::UpdateRemaining() {
    if (!HasPath()) {
        _remainingDistance = 0.f;
        return;
    }
    NavigationWorld::Impl& w = _world->Internals();
    const dtCrowdAgent& ag = *w.crowd->getAgent(_crowdIndex);
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return;  // re-planning: keep the last figure
    // The crowd's few corners give the answer only when they reach the end of the path.
    if (ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        _remainingDistance = SumAlong(ag.npos, ag.cornerVerts, ag.ncorners);
        return;
    }
    float corners[NavigationWorld::Impl::kMaxCorners * 3];
    const int n = CorridorCorners(*w.query, ag, corners, NavigationWorld::Impl::kMaxCorners);
    _remainingDistance = n > 0 ? SumAlong(ag.npos, corners, n) : 0.f;
}

void NavMeshAgent::BeforeCrowdUpdate() {
    const Vector3 here = Transform()->Position();
    const bool moved = !(Vector2::Distance(here, _lastWritten) <= kTeleportTolerance);
    if (_crowdIndex < 0) {
        if (moved) Join(here);
        return;
    }
    if (moved) {
        // Moved by hand: stand where we were put and keep heading for the same destination.
        const bool hadPath = _hasPath;
        const Vector3 target = _destination;
        if (Join(here) && hadPath) PlanTo(target);
        return;
    }
    ApplyParams();
}

void NavMeshAgent::AfterCrowdUpdate() {
    if (_crowdIndex < 0) return;
    const dtCrowdAgent& ag = *_world->Internals().crowd->getAgent(_crowdIndex);
    Engine::Transform* t = Transform();
    const Vector3 p = FromRecast(ag.npos, t->Position().z);
    t->SetPosition(p);
    _lastWritten = p;
    _velocity = {ag.vel[0], ag.vel[2], 0.f};
    if (_updateRotation && _velocity.SqrMagnitude() > 1e-4f)
        t->SetRotation(Quaternion::Euler(0.f, 0.f, std::atan2(_velocity.y, _velocity.x) * Mathf::Rad2Deg));
    if (_hasPath && ag.targetState == DT_CROWDAGENT_TARGET_FAILED) {
        _hasPath = false;
        _pathStatus = ENavMeshPathStatus::PathInvalid;
    }
    UpdateRemaining();
    if (!_hasPath) return;
    // The crowd has no notion of arriving: stop asking for speed inside the stopping distance,
    // early enough (with auto braking) that braking ends inside it.
    const float v = _velocity.Magnitude();
    const float braking = _autoBraking && _acceleration > 0.f ? v * v / (2.f * _acceleration) : 0.f;
    const float stopAt = _stoppingDistance + braking;
    if (!_arrived && _remainingDistance <= std::max(stopAt, 0.01f))
        _arrived = true;
    else if (_arrived && _remainingDistance > _stoppingDistance + kResumeMargin)
        _arrived = false;
}

}  // namespace Engine

/*
 * Owns the Detour mesh, its query object and the crowd, and moves the registered agents along when
 * the mesh or crowd is replaced. Build prepares the new mesh and query before touching the old
 * ones, then works in a fixed order: agents leave, the old library objects are freed, a new crowd
 * is made, agents join again. Path and sample queries share one nearest-polygon search and leave
 * the mesh unchanged. OnAfterUpdate steps the crowd between two passes over the agents. The game's
 * y is the library's z, so positions are converted on the way in and out.
 */
#include "Engine/Navigation/NavigationWorld.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "DetourAlloc.h"
#include "Engine/Core/DebugDraw.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshBuilder.h"
#include "Engine/Navigation/NavigationInternal.h"

namespace Engine {

static_assert(std::is_same_v<dtPolyRef, std::uint32_t>, "agents pass corridors as 32-bit polygon ids");

namespace {
constexpr int kQueryNodes = 4096;

// Obstacle avoidance presets, one slot per quality (the NoObstacleAvoidance agents skip it).
void ConfigureAvoidance(dtCrowd& crowd) {
    struct Preset {
        unsigned char divs, rings, depth;
    };
    constexpr Preset presets[4] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p;
        // Starts from slot 0 so the fields not set below keep valid values. From the second pass
        // on, slot 0 already holds the first preset, which does no harm because the same four
        // fields are overwritten each time.
        std::memcpy(&p, crowd.getObstacleAvoidanceParams(0), sizeof(p));
        p.velBias = 0.5f;
        p.adaptiveDivs = presets[i].divs;
        p.adaptiveRings = presets[i].rings;
        p.adaptiveDepth = presets[i].depth;
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}
}  // namespace

dtPolyRef FindNearestWithin(const dtNavMeshQuery& query, const dtQueryFilter& filter, Vector3 point, float radius,
                            float nearest[3]) {
    // Written as a negation so that a NaN radius is refused along with a negative one.
    if (!(radius >= 0.f)) return 0;
    float center[3];
    ToRecast(point, center);
    // The query searches a box; the corners of the box are farther than the radius.
    const float ext[3] = {radius, NavigationWorld::Impl::kSearchHeight, radius};
    dtPolyRef ref = 0;
    // The search can succeed and still find nothing, in which case the reference is 0; both cases
    // must be tested.
    if (dtStatusFailed(query.findNearestPoly(center, ext, &filter, &ref, nearest)) || ref == 0) return 0;
    const float dx = nearest[0] - center[0], dz = nearest[2] - center[2];
    // With radius 1, a nearest point 0.8 away on both axes is inside the box, but 1.28 exceeds 1
    // and it is refused. The small tolerance keeps rounding from rejecting a point right at the
    // radius, and height is ignored.
    if (dx * dx + dz * dz > radius * radius + 1e-6f) return 0;
    return ref;
}

NavigationWorld::NavigationWorld() : _impl(std::make_unique<Impl>()) {}

NavigationWorld::~NavigationWorld() {
    // This body runs before the members are destroyed, so the crowd and mesh still exist while the
    // agents are told to let go.
    for (NavMeshAgent* a : _agents) a->ForgetWorld();
}

NavigationWorld* NavigationWorld::Current() {
    World* world = World::CurrentOrNull();
    return world ? &world->Navigation() : nullptr;
}

bool NavigationWorld::HasMesh() const { return _impl->mesh != nullptr; }
int NavigationWorld::PolygonCount() const { return _impl->polygonCount; }
int NavigationWorld::CrowdCapacity() const { return _impl->crowdCapacity; }

bool NavigationWorld::Build(const NavMeshBuildSource& source, const NavMeshBuildSettings& settings,
                            std::string* error) {
    NavMeshBuildResult built = NavMeshBuilder::Build(source, settings);
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!built.Ok()) return fail(built.error);

    // The mesh is asked to free the tile data itself (DT_TILE_FREE_DATA), so the bytes must sit in
    // a block from Detour's allocator; the vector's own storage could not be handed over.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(built.data.size()), DT_ALLOC_PERM));
    if (!data) return fail("out of memory for the navigation mesh");
    std::memcpy(data, built.data.data(), built.data.size());
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(data, static_cast<int>(built.data.size()), DT_TILE_FREE_DATA))) {
        if (mesh)
            dtFreeNavMesh(mesh);
        else
            dtFree(data);
        return fail("the navigation mesh data was refused");
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh, kQueryNodes))) {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        return fail("could not set up the navigation queries");
    }

    // Agents leave the old crowd and join the new one where they stand, heading where they went.
    const auto detached = DetachAgents();
    // Frees the old crowd, query and mesh, so it must come after the agents have left and after
    // the last failing return above.
    _impl->Reset();
    _impl->mesh = mesh;
    _impl->query = query;
    _impl->polygonCount = built.polygonCount;
    // Reads the mesh just stored in _impl, so it cannot move above that assignment.
    _impl->edges = PolygonEdges();
    // Raised before the agents rejoin, so a path calculated from here on carries the new number.
    ++_meshVersion;
    CreateCrowd(_impl->crowdCapacity);
    RejoinAgents(detached);
    if (error) error->clear();
    return true;
}

// The agents leave the crowd but stay registered, so a later Build tries to join them again.
// Raising the version makes paths from the removed mesh stale.
void NavigationWorld::Clear() {
    for (NavMeshAgent* a : _agents) a->Leave();
    _impl->Reset();
    ++_meshVersion;
}

std::vector<std::pair<NavMeshAgent*, bool>> NavigationWorld::DetachAgents() {
    std::vector<std::pair<NavMeshAgent*, bool>> out;
    for (NavMeshAgent* a : _agents) {
        // The path flag is read before Leave(), while it still describes the agent as it was
        // walking.
        out.emplace_back(a, a->_hasPath);
        a->Leave();
    }
    return out;
}

void NavigationWorld::RejoinAgents(const std::vector<std::pair<NavMeshAgent*, bool>>& agents) {
    for (auto [a, hadPath] : agents) {
        // The list holds every registered agent, including those that were waiting off the mesh,
        // so they get their chance to join here too.
        if (!a->IsActiveAndEnabled() || a->IsOnNavMesh()) continue;
        if (a->Join(a->Transform()->Position()) && hadPath) a->PlanTo(a->_destination);
    }
}

// Agents must have left before this, since the old crowd is freed first. If the new one cannot be
// set up, the crowd stays null and OnAfterUpdate skips the step, but the requested capacity is
// remembered either way.
void NavigationWorld::CreateCrowd(int capacity) {
    dtFreeCrowd(_impl->crowd);
    _impl->crowd = dtAllocCrowd();
    _impl->crowdCapacity = capacity;
    if (!_impl->crowd || !_impl->crowd->init(capacity, Impl::kMaxAgentRadius, _impl->mesh)) {
        dtFreeCrowd(_impl->crowd);
        _impl->crowd = nullptr;
        return;
    }
    ConfigureAvoidance(*_impl->crowd);
}

// Swaps only the crowd. Mesh, query and version stay, so paths calculated earlier still match.
void NavigationWorld::RebuildCrowd(int capacity) {
    const auto detached = DetachAgents();
    CreateCrowd(capacity);
    RejoinAgents(detached);
}

void NavigationWorld::Register(NavMeshAgent* agent) {
    // A second entry would make the agent run its update hooks twice per step.
    if (std::find(_agents.begin(), _agents.end(), agent) == _agents.end()) _agents.push_back(agent);
}

void NavigationWorld::Unregister(NavMeshAgent* agent) { std::erase(_agents, agent); }

bool NavigationWorld::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    // A miss therefore leaves hit false and the distance infinite. The query is counted and
    // observed even when there is no mesh to answer it.
    hit = NavMeshHit{};
    hit.distance = std::numeric_limits<float>::infinity();
    ++_counts.samples;
    if (_queryObserver)
        _queryObserver(_queryObserverUser, {NavigationQuery::EKind::SamplePosition, source, {}, maxDistance, areaMask});
    if (!_impl->query) return false;
    const dtQueryFilter filter = MakeFilter(areaMask);
    float nearest[3];
    if (FindNearestWithin(*_impl->query, filter, source, maxDistance, nearest) == 0) return false;
    hit.position = FromRecast(nearest, source.z);
    hit.distance = Vector2::Distance(source, hit.position);
    hit.mask = 1;  // the one walkable area
    hit.hit = true;
    return true;
}

// Works in two stages: a corridor of polygons from start to end, then the corners of the
// straightened line through it. The path is cleared first, so a false return leaves it without
// corners and with status PathInvalid.
bool NavigationWorld::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const {
    path.ClearCorners();
    path._meshVersion = _meshVersion;
    ++_counts.paths;
    if (_queryObserver)
        _queryObserver(_queryObserverUser, {NavigationQuery::EKind::CalculatePath, source, target, 0.f, areaMask});
    if (!_impl->query) return false;
    const dtNavMeshQuery& q = *_impl->query;
    const dtQueryFilter filter = MakeFilter(areaMask);
    float spos[3], epos[3];
    const dtPolyRef startRef = FindNearestWithin(q, filter, source, pathEndSearchRadius, spos);
    const dtPolyRef endRef = FindNearestWithin(q, filter, target, pathEndSearchRadius, epos);
    if (!startRef || !endRef) return false;

    dtPolyRef polys[Impl::kMaxPathPolys];
    int polyCount = 0;
    const dtStatus status = q.findPath(startRef, endRef, spos, epos, &filter, polys, &polyCount, Impl::kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return false;
    // A full buffer cuts the path short without saying it is partial: check the last polygon.
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
    float endPos[3] = {epos[0], epos[1], epos[2]};
    // The target lies beyond a corridor that stops short, so the path ends at the point of its
    // last polygon closest to the target.
    if (polys[polyCount - 1] != endRef) q.closestPointOnPoly(polys[polyCount - 1], epos, endPos, nullptr);

    float corners[Impl::kMaxCorners * 3];
    unsigned char flags[Impl::kMaxCorners];
    dtPolyRef cornerRefs[Impl::kMaxCorners];
    int cornerCount = 0;
    if (dtStatusFailed(q.findStraightPath(spos, endPos, polys, polyCount, corners, flags, cornerRefs, &cornerCount,
                                          Impl::kMaxCorners)) ||
        cornerCount == 0)
        return false;
    // If the corner buffer fills up, the last corner written is not the end point and lacks this
    // flag, so the path counts as partial.
    if (!(flags[cornerCount - 1] & DT_STRAIGHTPATH_END)) partial = true;

    path._corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) path._corners.push_back(FromRecast(&corners[i * 3]));
    path._polys.assign(polys, polys + polyCount);
    path._status = partial ? ENavMeshPathStatus::PathPartial : ENavMeshPathStatus::PathComplete;
    return true;
}

std::vector<std::pair<Vector2, Vector2>> NavigationWorld::PolygonEdges() const {
    std::vector<std::pair<Vector2, Vector2>> out;
    if (!_impl->mesh) return out;
    const dtNavMesh& mesh = *_impl->mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& p = tile->polys[i];
            for (int j = 0; j < p.vertCount; ++j) {
                // A shared edge is drawn once, by the polygon with the lower index.
                const unsigned short nei = p.neis[j];
                // Neighbours are stored as index plus one, with 0 for a border edge. Polygon 3
                // with value 2 borders polygon 1 and skips the edge; polygon 1 holds value 4 for
                // it and emits it.
                if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 < i) continue;
                const float* a = &tile->verts[p.verts[j] * 3];
                const float* b = &tile->verts[p.verts[(j + 1) % p.vertCount] * 3];
                out.push_back({Vector2{a[0], a[2]}, Vector2{b[0], b[2]}});
            }
        }
    }
    return out;
}

void NavigationWorld::OnAfterUpdate(float dt) {
    // A zero time step leaves the crowd and agents alone, while the overlay below is still drawn.
    if (_impl->crowd && dt > 0.f) {
        // An agent's follower code must not change the list, but be safe: walk a copy, kept
        // between frames so a steady frame allocates nothing.
        _steppedAgents.assign(_agents.begin(), _agents.end());
        for (NavMeshAgent* a : _steppedAgents) a->BeforeCrowdUpdate();
        _impl->crowd->update(dt, nullptr);
        ++_counts.crowdUpdates;
        for (NavMeshAgent* a : _steppedAgents) a->AfterCrowdUpdate();
    }
    if (DebugDraw::Enabled()) DrawDebug();
}

void NavigationWorld::DrawDebug() const {
    const Color meshColor{0.3f, 0.7f, 1.f, 0.6f};
    const Color pathColor{1.f, 0.85f, 0.2f, 1.f};
    for (const auto& [a, b] : _impl->edges) DebugDraw::DrawLine(a, b, meshColor);
    for (const NavMeshAgent* agent : _agents) {
        if (!agent->IsOnNavMesh() || !agent->HasPath()) continue;
        const NavMeshPath p = agent->Path();
        for (size_t i = 1; i < p.Corners().size(); ++i)
            DebugDraw::DrawLine(p.Corners()[i - 1], p.Corners()[i], pathColor);
    }
}

}  // namespace Engine

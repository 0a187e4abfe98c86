#pragma once
// The navigation world: the stage's mesh, its queries and the crowd that walks the agents.
// Each world has one (see World); NavMesh's static queries, NavMeshSurface and NavMeshAgent
// find the current world's through Current(). The crowd moves in OnAfterUpdate, after every
// Update and before routines resume.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/EngineSystem.h"
#include "Engine/Navigation/NavMeshBuildSource.h"
#include "Engine/Navigation/NavMeshPath.h"

namespace Engine {

class NavMeshAgent;

// One query the world answered, as asked: benchmarks repeat the same work on the bare library.
struct NavigationQuery {
    enum class EKind : std::uint8_t { CalculatePath, SamplePosition };
    EKind kind = EKind::CalculatePath;
    Vector3 source, target;  // the sample's point is the source
    float maxDistance = 0.f;
    int areaMask = 0;
};

// What the world has done since it was made.
struct NavigationCounts {
    std::uint64_t crowdUpdates = 0, paths = 0, samples = 0;
};

class NavigationWorld : public EngineSystem {
public:
    NavigationWorld();
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // The current world's; null when no world runs.
    static NavigationWorld* Current();

    // Replaces the mesh. On failure the old mesh stays and `error` (if given) says why, naming
    // the offending field. Agents that waited for a mesh, or stood on the old one, join it.
    bool Build(const NavMeshBuildSource& source, const NavMeshBuildSettings& settings = {},
               std::string* error = nullptr);
    void Clear();
    bool HasMesh() const;
    int PolygonCount() const;
    // Bumped on every build; paths remember it so a stale path is refused.
    std::uint64_t MeshVersion() const { return _meshVersion; }

    // Nearest walkable point within `maxDistance` (measured on the plane) of `source`.
    bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    // Path between the walkable points nearest to `source` and `target` (each looked for within
    // pathEndSearchRadius). False, with status PathInvalid, when either end is off the mesh.
    bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const;
    static constexpr float pathEndSearchRadius = 1.f;

    // Edges of the mesh polygons on the plane, for the debug overlay.
    std::vector<std::pair<Vector2, Vector2>> PolygonEdges() const;

    const NavigationCounts& Counts() const { return _counts; }
    // Sees every path and sample query as it is asked (a plain function, so watching
    // allocates nothing); null to stop.
    using QueryObserver = void (*)(void* user, const NavigationQuery& query);
    void ObserveQueries(QueryObserver observer, void* user) {
        _queryObserver = observer;
        _queryObserverUser = user;
    }

    void OnAfterUpdate(float dt) override;
    int CrowdCapacity() const;
    int AgentCount() const { return static_cast<int>(_agents.size()); }

    struct Impl;  // library state, only for the navigation sources
    Impl& Internals() const { return *_impl; }

private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    void RebuildCrowd(int capacity);
    void CreateCrowd(int capacity);
    std::vector<std::pair<NavMeshAgent*, bool>> DetachAgents();
    void RejoinAgents(const std::vector<std::pair<NavMeshAgent*, bool>>& agents);
    void DrawDebug() const;

    std::unique_ptr<Impl> _impl;
    std::vector<NavMeshAgent*> _agents;
    // The agents one step walks, copied from _agents into this kept buffer (no allocation).
    std::vector<NavMeshAgent*> _steppedAgents;
    std::uint64_t _meshVersion = 0;
    mutable NavigationCounts _counts;
    QueryObserver _queryObserver = nullptr;
    void* _queryObserverUser = nullptr;
};

}  // namespace Engine

// Navigation costs: building the stage's mesh and one crowd update, through our wrappers
// and, for comparison in the same run, the bare library doing the same work.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshBuilder.h"
#include "Engine/Navigation/NavigationWorld.h"

using namespace Engine;

namespace {

// A 40 x 60 village: kitchens, stands and the desk as boxes, trees and rocks as circles.
NavMeshBuildSource Village() {
    NavMeshBuildSource s;
    s.ground.push_back({{0, 0}, {40, 60}});
    for (int i = 0; i < 3; ++i) {
        // Three rows at y = -20, -6 and 8, with one box on each side of the middle.
        s.boxes.push_back({{-12.f, -20.f + i * 14.f}, {6, 4}, 0});
        s.boxes.push_back({{12.f, -20.f + i * 14.f}, {6, 4}, 0});
    }
    s.boxes.push_back({{0, 22}, {10, 3}, 0});
    s.boxes.push_back({{0, -26}, {8, 2}, 0});
    s.boxes.push_back({{0, 0}, {3, 3}, 45});
    // Two rows of three: i = 4 gives x = -4 + 1 * 4 = 0 and, being past 2, y = -10.
    for (int i = 0; i < 6; ++i) s.circles.push_back({{-4.f + (i % 3) * 4.f, i < 3 ? 10.f : -10.f}, 1.2f});
    return s;
}

// Draws points until SamplePosition accepts one, and returns the position it found on the mesh
// rather than the one drawn. The loop has no other way out, so a mesh must be built before the
// first call. The ranges stay one unit inside the edge of the ground.
Vector2 RandomPoint(std::mt19937& rng) {
    std::uniform_real_distribution<float> x(-19.f, 19.f), y(-29.f, 29.f);
    NavMeshHit hit;
    for (;;) {
        Vector2 p{x(rng), y(rng)};
        if (NavMesh::SamplePosition(p, hit, 0.5f, NavMesh::AllAreas)) return hit.position;
    }
}

void BM_NavMeshBuild(benchmark::State& state) {
    const NavMeshBuildSource source = Village();
    World world;
    NavigationWorld& navigation = world.Navigation();
    for (auto _ : state) benchmark::DoNotOptimize(navigation.Build(source));
    // Read after the loop, so it adds nothing to the measured time.
    state.counters["polygons"] = navigation.PolygonCount();
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// The bare library: Recast's steps without handing the data to a mesh.
void BM_NavMeshBuildDataOnly(benchmark::State& state) {
    // Needs no World: what BM_NavMeshBuild takes beyond this is the cost of putting the data to
    // use.
    const NavMeshBuildSource source = Village();
    for (auto _ : state) benchmark::DoNotOptimize(NavMeshBuilder::Build(source, {}));
}
BENCHMARK(BM_NavMeshBuildDataOnly)->Unit(benchmark::kMillisecond);

void BM_CrowdUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Log::SetConsoleLevel(LogLevel::Warning);
    World world;
    SceneManager& scenes = world.Scenes();
    NavigationWorld& navigation = world.Navigation();
    navigation.Build(Village());
    // BM_RawCrowdUpdate has the same seed and also draws a start and then a target for each agent,
    // so both crowds get the same sequence of points.
    std::mt19937 rng(7);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < n; ++i) {
        GameObject* go = scenes.CreateGameObject("Agent");
        go->Transform()->SetPosition(RandomPoint(rng));
        auto* a = go->AddComponent<NavMeshAgent>();
        a->SetStoppingDistance(0.5f);
        a->SetAcceleration(120);
        a->SetAutoBraking(false);
        a->SetUpdateRotation(false);
        a->SetDestination(RandomPoint(rng));
        agents.push_back(a);
    }
    for (int i = 0; i < 60; ++i) navigation.OnAfterUpdate(1.f / 60);  // past the start-up jostle
    size_t next = 0;
    for (auto _ : state) {
        navigation.OnAfterUpdate(1.f / 60);
        // One arrival check per frame, as the game's movement modules do.
        NavMeshAgent* a = agents[next++ % agents.size()];
        // A new target on arrival keeps the crowd walking, so later iterations do not get cheaper.
        // With 1000 agents each one is checked once in 1000 frames.
        if (a->RemainingDistance() <= a->StoppingDistance()) a->SetDestination(RandomPoint(rng));
    }
}
BENCHMARK(BM_CrowdUpdate)->Arg(15)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same crowd work straight on DetourCrowd: same mesh, agents, avoidance and targets.
void BM_RawCrowdUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;  // only for SamplePosition while placing
    world.Navigation().Build(Village());
    NavMeshBuildResult built = NavMeshBuilder::Build(Village(), {});
    // DT_TILE_FREE_DATA below makes the mesh free this block with Detour's own allocator, so it
    // must come from dtAlloc; the buffer inside `built` could not be handed over.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(built.data.size()), DT_ALLOC_PERM));
    std::memcpy(data, built.data.data(), built.data.size());
    dtNavMesh* mesh = dtAllocNavMesh();
    mesh->init(data, static_cast<int>(built.data.size()), DT_TILE_FREE_DATA);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh, 4096);
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(n, 2.f, mesh);
    dtObstacleAvoidanceParams p;
    // Starts from the crowd's profile 0, changes four values and stores the result as profile 1,
    // which the agents select through obstacleAvoidanceType.
    std::memcpy(&p, crowd->getObstacleAvoidanceParams(0), sizeof(p));
    p.velBias = 0.5f;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(1, &p);

    std::mt19937 rng(7);
    const float ext[3] = {1, 2, 1};
    auto request = [&](int idx) {
        Vector2 t = RandomPoint(rng);
        // Detour's ground plane is x and z, with y up, so the 2D y goes into the third slot.
        float pos[3] = {t.x, 0, t.y}, nearest[3];
        dtPolyRef ref = 0;
        query->findNearestPoly(pos, ext, crowd->getFilter(0), &ref, nearest);
        crowd->requestMoveTarget(idx, ref, nearest);
    };
    for (int i = 0; i < n; ++i) {
        Vector2 s = RandomPoint(rng);
        float pos[3] = {s.x, 0, s.y};
        dtCrowdAgentParams ap{};
        ap.radius = 0.4f;
        ap.height = 2;
        ap.maxAcceleration = 120;
        ap.maxSpeed = 3.5f;
        // Both ranges scale with the radius: 0.4 * 12 = 4.8 for neighbours and 0.4 * 30 = 12 for
        // path shortcuts.
        ap.collisionQueryRange = ap.radius * 12;
        ap.pathOptimizationRange = ap.radius * 30;
        ap.separationWeight = 2;
        ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
        ap.obstacleAvoidanceType = 1;
        // addAgent returns the slot. A fresh crowd with room for n agents fills slots 0 to n - 1,
        // which is what `next++ % n` below counts on.
        request(crowd->addAgent(pos, &ap));
    }
    for (int i = 0; i < 60; ++i) crowd->update(1.f / 60, nullptr);
    int next = 0;
    for (auto _ : state) {
        crowd->update(1.f / 60, nullptr);
        const int idx = next++ % n;
        const dtCrowdAgent* ag = crowd->getAgent(idx);
        // Measured on the ground plane only, with the 0.5 that BM_CrowdUpdate sets as its stopping
        // distance.
        if (dtVdist2D(ag->npos, ag->targetPos) <= 0.5f) request(idx);
    }
    // The crowd and the query point into the mesh, so they go first; freeing the mesh also frees
    // the tile data.
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}
BENCHMARK(BM_RawCrowdUpdate)->Arg(15)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

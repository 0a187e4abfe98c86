/*
 * Builds a small walled yard as a navigation mesh and checks the mesh itself, the paths found on
 * it and the agents that walk it. A fixture owns a fresh world for each test, and the static
 * NavMesh queries answer from the mesh last built in that world. Shapes go in as a build source,
 * the mesh answers point and path queries, and agents added to game objects follow paths over it
 * while the game loop is stepped by hand at 60 frames a second. Tests of refused builds also check
 * that the earlier mesh stays in use. Expected positions allow for the margin the mesh keeps from
 * edges and obstacles, so they lie 0.4 outside the shapes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Engine/Core/DebugDraw.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/Navigation/NavigationWorld.h"

using namespace Engine;

namespace {

// A 20 x 20 yard with a wall down the middle and a walled-in pen in the lower right.
//
//   y=10 +---------------------+
//        |        |wall|       |
//        |  A     |    |    B  |        wall: x -2..2, y -6..6
//        |        |    |  +--+ |        pen: ring 6 x 6 around (6,-6), walls 1 thick
//   y=-10+---------------------+
NavMeshBuildSource Yard() {
    // Each rectangle is a centre and a full size, boxes with a turn as third value: centre (0, 0)
    // with size (4, 12) covers x -2..2 and y -6..6. The order matters, because the refused-shape
    // cases name shapes by index: there are five boxes and one circle, so one more of either
    // becomes boxes[5] or circles[1].
    NavMeshBuildSource s;
    s.ground.push_back({{0, 0}, {20, 20}});
    s.boxes.push_back({{0, 0}, {4, 12}, 0});
    s.boxes.push_back({{6, -3.5f}, {6, 1}, 0});
    s.boxes.push_back({{6, -8.5f}, {6, 1}, 0});
    // The two side walls overlap the top and bottom ones at the corners, which leaves no gap in
    // the ring. Inside, x 4..8 and y -8..-4 stay free, so the pen has walkable ground of its own
    // that nothing joins to the rest.
    s.boxes.push_back({{3.5f, -6}, {1, 6}, 0});
    s.boxes.push_back({{8.5f, -6}, {1, 6}, 0});
    s.circles.push_back({{-6, -6}, 1.f});
    return s;
}

// Strict comparisons: a point exactly on the wall's face counts as outside. Only the middle wall
// is tested, not the pen or the circle, and only a point, without an agent's radius.
bool InsideWall(Vector2 p) { return std::fabs(p.x) < 2.f && std::fabs(p.y) < 6.f; }

class NavigationTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it. Calling it a second
    // time in a test replaces the mesh, which makes paths from the first one stale.
    void BuildYard() {
        std::string error;
        ASSERT_TRUE(navigation.Build(Yard(), {}, &error)) << error;
    }
    NavMeshAgent* MakeAgent(const std::string& name, Vector2 at, float stopping = 0.5f) {
        GameObject* go = scenes.CreateGameObject(name);
        // The position is set before the agent is added, because tests expect it to be on the mesh
        // at that place as soon as this returns, with no frame run in between.
        go->Transform()->SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->SetStoppingDistance(stopping);
        agent->SetUpdateRotation(false);
        return agent;
    }
    // Runs frames until `done` holds or `seconds` of game time pass; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& each = {}) {
        // Time is counted in whole frames: 0.5 seconds are 30 frames, 15 seconds 900. At least one
        // frame runs before `done` is first asked, and callers that only want time to pass hand in
        // a `done` that is always false and ignore the result.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            loop.RunFrame(1.f / 60);
            // `each` comes after the frame and before `done`, so it also sees the frame in which
            // the walk ends, and what it sets up is in place when `done` is asked.
            if (each) each();
            if (done()) return true;
        }
        return false;
    }
    // The world must be declared before the references below: members are initialised in the order
    // of declaration, and the references are taken from it.
    World world;
    SceneManager& scenes = world.Scenes();
    GameLoop& loop = world.Loop();
    NavigationWorld& navigation = world.Navigation();
};

// --- queries -----------------------------------------------------------------------------

TEST_F(NavigationTest, SamplePositionFindsTheNearestWalkablePointOnlyWithinTheRadius) {
    BuildYard();
    struct Case {
        const char* what;
        Vector2 point;
        bool within2, within5;
        Vector2 expected;
    };
    // The mesh keeps 0.4 (the agent radius) from the yard's edge and from obstacles.
    const Case cases[] = {
        {"on the mesh", {-6, 5}, true, true, {-6, 5}},
        {"1.4 beyond the left edge", {-11, 0}, true, true, {-9.6f, 0}},
        {"3.4 beyond the left edge", {-13, 0}, false, true, {-9.6f, 0}},
        // Inside the square search box of radius 2 but 2.7 from the corner.
        {"off the corner diagonally", {-11.5f, 11.5f}, false, true, {-9.6f, 9.6f}},
        {"inside the wall", {0, 0}, false, true, {-2.4f, 0}},
        {"far away", {50, 50}, false, false, {}},
    };
    // Every point is tried with both radii, so a case can show the same point missed at 2 and
    // found at 5. The diagonal one is 1.9 off the mesh corner on each axis, less than 2, but about
    // 2.69 in a straight line.
    for (const Case& c : cases) {
        for (auto [radius, expectHit] : {std::pair{2.f, c.within2}, std::pair{5.f, c.within5}}) {
            SCOPED_TRACE(std::string(c.what) + " radius " + std::to_string(radius));
            NavMeshHit hit;
            // Fatal on a mismatch, so the position checks below never read a hit that was not
            // found.
            ASSERT_EQ(NavMesh::SamplePosition(Vector3(c.point), hit, radius, NavMesh::AllAreas), expectHit);
            EXPECT_EQ(hit.hit, expectHit);
            if (!expectHit) continue;
            EXPECT_LE(hit.distance, radius);
            // Only the point inside the wall has x = 0. It is 2.4 from the mesh on the left and on
            // the right alike, so either side is a right answer and only the distance from the
            // middle is compared.
            if (c.point.x == 0.f) {
                EXPECT_NEAR(std::fabs(hit.position.x), 2.4f, 0.25f);  // either side of the wall
            } else {
                // The tolerance is a little over one grid cell of 0.2, since the mesh's border
                // follows the cells and need not lie at exactly 9.6.
                EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f);
                EXPECT_NEAR(hit.position.y, c.expected.y, 0.25f);
            }
        }
    }
}

TEST_F(NavigationTest, PathAroundTheWallIsCompleteAndNeverCutsThroughIt) {
    BuildYard();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0}, {6, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.Status(), ENavMeshPathStatus::PathComplete);
    // Going round takes at least one corner between the two ends. Over the top there are two, near
    // (-2.4, 6.4) and (2.4, 6.4): legs of about 7.34, 4.8 and 7.34 add up to the 19.5 below.
    ASSERT_GE(path.Corners().size(), 3u);
    EXPECT_NEAR(path.Corners().front().x, -6.f, 1e-3f);
    EXPECT_NEAR(path.Corners().back().x, 6.f, 1e-3f);
    // Around the wall's end: about 19.5, against 12 straight through.
    EXPECT_GT(path.Length(), 18.f);
    EXPECT_LT(path.Length(), 22.f);
    // Corners outside the wall do not prove that the lines between them are, so each leg is
    // sampled at some fifty points. On a leg of 7.3 these lie about 0.15 apart, far less than the
    // wall's thickness of 4.
    for (size_t i = 1; i < path.Corners().size(); ++i)
        for (float t = 0; t <= 1.f; t += 0.02f)
            ASSERT_FALSE(InsideWall(Vector2::Lerp(path.Corners()[i - 1], path.Corners()[i], t)));
}

TEST_F(NavigationTest, PathIntoThePenIsPartialAndPathFromOffTheMeshIsInvalid) {
    BuildYard();
    NavMeshPath path;
    // The target is on walkable ground inside the pen, so the query succeeds, but no route leads
    // there. Callers must look at the status as well as the return value to know whether the
    // target is reached.
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0}, {6, -6}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.Status(), ENavMeshPathStatus::PathPartial);
    // The path has to end outside the ring, whose outer faces lie 3 from the pen's middle, with
    // the mesh's margin beyond them.
    EXPECT_GT(Vector2::Distance(path.Corners().back(), {6, -6}), 2.f);

    // The first point is inside the wall, the second far outside the yard. `path` still holds the
    // partial result from above, so the empty corners also show that a failed query clears what
    // was there.
    for (Vector2 offMesh : {Vector2{0, 0}, Vector2{40, 0}}) {
        EXPECT_FALSE(NavMesh::CalculatePath({-6, 0}, offMesh, NavMesh::AllAreas, path));
        EXPECT_EQ(path.Status(), ENavMeshPathStatus::PathInvalid);
        EXPECT_TRUE(path.Corners().empty());
        EXPECT_FALSE(NavMesh::CalculatePath(offMesh, {-6, 0}, NavMesh::AllAreas, path));
    }
}

TEST_F(NavigationTest, QueriesWithoutAMeshFindNothing) {
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0}, hit, 5, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0}, {1, 1}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.Status(), ENavMeshPathStatus::PathInvalid);
}

// --- building --------------------------------------------------------------------------------

TEST_F(NavigationTest, BadShapesAreRefusedByFieldAndTheOldMeshStays) {
    BuildYard();
    // Kept to compare after each refused build: an unchanged count, with a mesh still present,
    // shows that the failure did not touch the mesh in use.
    const int polygons = navigation.PolygonCount();
    struct Case {
        std::function<void(NavMeshBuildSource&, NavMeshBuildSettings&)> spoil;
        const char* message;
    };
    // Each case spoils one thing in a fresh yard. The cell counts in the messages follow from
    // cells of 0.2 over the bounds of all ground together: adding a 1000 x 2 strip to the 20 x 20
    // yard gives 1000 x 20, which is 5000 x 100 cells.
    const Case cases[] = {
        {[](auto& s, auto&) { s.ground.clear(); }, "ground has no walkable rectangle"},
        {[](auto& s, auto&) { s.ground[0].size.y = 0; }, "ground[0].size must be positive"},
        {[](auto& s, auto&) { s.boxes[1].size.x = -1; }, "boxes[1].size must be positive"},
        {[](auto& s, auto&) { s.circles[0].radius = NAN; }, "circles[0].radius must be positive"},
        {[](auto&, auto& k) { k.cellSize = 0; }, "cellSize must be a positive number"},
        {[](auto& s, auto&) {
             s.boxes.push_back({{0, 0}, {30, 30}, 0});
         },
         "the obstacles and the agent radius leave no walkable ground"},
        // A grid of a billion cells a side wrapped and crashed the build; one of 10,000 took
        // seconds and gigabytes.
        {[](auto& s, auto&) { s.ground[0].size = {1e9f, 1e9f}; },
         "ground: expected at most 1024 cells a side (a smaller ground or a larger cellSize), got 4999999925 x "
         "4999999925"},
        {[](auto& s, auto&) { s.ground.push_back({{0, 0}, {1000, 2}}); },
         "ground: expected at most 1024 cells a side (a smaller ground or a larger cellSize), got 5000 x 100"},
        {[](auto&, auto& k) { k.cellSize = 1e-6f; },
         "ground: expected at most 1024 cells a side (a smaller ground or a larger cellSize), got 20000000 x "
         "20000000"},
        // Shapes across the yard but reaching out of what Recast can count.
        {[](auto& s, auto&) { s.circles.push_back({{1e30f, 0}, 1e30f}); },
         "circles[1] reaches farther than 16777216 cells off the ground"},
        {[](auto& s, auto&) { s.boxes.push_back({{0, 0}, {1e30f, 1}, 30}); },
         "boxes[5] reaches farther than 16777216 cells off the ground"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Source and settings are made anew for every case, so one spoiled field cannot show up in
        // the next case's message.
        NavMeshBuildSource source = Yard();
        NavMeshBuildSettings settings;
        c.spoil(source, settings);
        std::string error;
        EXPECT_FALSE(navigation.Build(source, settings, &error));
        EXPECT_EQ(error, c.message);
        EXPECT_TRUE(navigation.HasMesh());
        EXPECT_EQ(navigation.PolygonCount(), polygons);
    }
}

TEST_F(NavigationTest, ShapesOfAnySizeOrFarOffCutTheGroundAsTheyShould) {
    // A square wall across the yard splits it however long it is; shapes off the ground,
    // however far, change nothing.
    for (float length : {30.f, 1e6f, 1e30f}) {
        SCOPED_TRACE(length);
        NavMeshBuildSource source = Yard();
        // This box is not turned, and even at length 1e30 it must build, while the turned one of
        // that length in the test above is refused. It covers y 7.5..8.5, or 7.1..8.9 with the
        // margin, and leaves a strip up to 9.6 in which the target at y = 9.5 lies.
        source.boxes.push_back({{0, 8}, {length, 1}, 0});
        source.boxes.push_back({{1e30f, 1e30f}, {1e30f, 1e30f}, 0});
        source.circles.push_back({{-1e30f, 5}, 1e20f});
        std::string error;
        ASSERT_TRUE(navigation.Build(source, {}, &error)) << error;
        NavMeshPath path;
        // From below the new wall to above it: the only way round is gone.
        EXPECT_FALSE(navigation.CalculatePath({-6, 5}, {-6, 9.5f}, NavMesh::AllAreas, path) &&
                     path.Status() == ENavMeshPathStatus::PathComplete);
        // The ground below the new wall must stay joined: between the middle wall's margin at 6.4
        // and the new wall's at 7.1 there is still a way across, and another round the middle
        // wall's lower end.
        EXPECT_TRUE(navigation.CalculatePath({-6, 5}, {6, 5}, NavMesh::AllAreas, path));
        EXPECT_EQ(path.Status(), ENavMeshPathStatus::PathComplete);
    }
}

TEST_F(NavigationTest, SurfaceBuildsOnAwakeRelativeToItsObjectAndNamesBadFields) {
    LogCapture log;
    GameObject* stage = scenes.CreateGameObject("Stage");
    stage->Transform()->SetPosition({100, 0});
    {
        // The yard is filled in while the scope is open, and the mesh is looked for only after it
        // closes, so the surface has its shapes by the time it builds.
        SceneManager::ConstructionScope scope(scenes);
        auto* surface = stage->AddComponent<NavMeshSurface>();
        surface->Source() = Yard();
    }
    ASSERT_TRUE(navigation.HasMesh());
    NavMeshHit hit;
    // The yard is moved by the object's 100 along x: its own (-6, 5) is now at (94, 5), and the
    // place where that point would be without the move has no mesh near it.
    EXPECT_TRUE(NavMesh::SamplePosition({94, 5}, hit, 0.1f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({-6, 5}, hit, 2, NavMesh::AllAreas));

    auto* surface = stage->GetComponent<NavMeshSurface>();
    // The rebuild fails on this box, the log names both the object and the field, and the query
    // after it still finds the mesh from the first build.
    surface->Source().boxes[2].size = {0, 1};
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_TRUE(log.Contains("NavMeshSurface on 'Stage': boxes[2].size must be positive"));
    EXPECT_TRUE(NavMesh::SamplePosition({94, 5}, hit, 0.1f, NavMesh::AllAreas));
}

// --- agents ------------------------------------------------------------------------------------

TEST_F(NavigationTest, AgentWalksAroundTheWallAndStopsWithinItsStoppingDistance) {
    BuildYard();
    struct Case {
        float stopping, acceleration;
        bool autoBraking;
    };
    // The first two are how guests and delivery men are set up.
    const Case cases[] = {{1.f, 120.f, false}, {0.5f, 120.f, false}, {0.f, 8.f, true}, {1.f, 8.f, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("stopping " + std::to_string(c.stopping) + " acceleration " + std::to_string(c.acceleration));
        NavMeshAgent* agent = MakeAgent("Walker" + std::to_string(n++), {-6, 0}, c.stopping);
        agent->SetAcceleration(c.acceleration);
        agent->SetAutoBraking(c.autoBraking);
        ASSERT_TRUE(agent->IsOnNavMesh());
        ASSERT_TRUE(agent->SetDestination({6, 0}));
        EXPECT_TRUE(agent->HasPath());
        EXPECT_FALSE(agent->PathPending());
        EXPECT_GT(agent->RemainingDistance(), 18.f);  // along the path, not straight
        bool crossedWall = false;
        // Arrival needs both a short remaining distance and a speed below 0.01, since an agent
        // without auto braking can be within its stopping distance and still be moving.
        const bool arrived = RunUntil(
            [&] {
                // The crowd creeps the last centimetres, so a zero stopping distance means 1 cm.
                return agent->RemainingDistance() <= std::max(c.stopping, 0.01f) &&
                       agent->Velocity().SqrMagnitude() < 1e-4f;
            },
            15, [&] { crossedWall |= InsideWall(agent->Transform()->Position()); });
        ASSERT_TRUE(arrived) << "remaining " << agent->RemainingDistance();
        EXPECT_FALSE(crossedWall);
        const Vector3 stop = agent->Transform()->Position();
        EXPECT_LE(Vector2::Distance(stop, {6, 0}), c.stopping + 0.05f);
        // It stays put once there.
        RunUntil([] { return false; }, 1);
        // One more second shows that it does not drift or get sent on, and the path is still held
        // after arrival: HasPath does not tell whether an agent is under way.
        EXPECT_LT(Vector2::Distance(agent->Transform()->Position(), stop), 0.02f);
        EXPECT_TRUE(agent->HasPath());
        // The next walker has the same start and goal, so this one must be gone at once or it
        // would stand in the way at the goal.
        scenes.DestroyImmediate(agent->GameObject());
    }
}

TEST_F(NavigationTest, AgentsPassingInANarrowGapDoNotOverlap) {
    BuildYard();
    // The gap above the wall is 3.2 wide; they start facing each other across it.
    NavMeshAgent* a = MakeAgent("A", {-8, 8});
    // Both keep to y = 8, midway between the mesh's borders at 6.4 and 9.6, so neither can pass
    // without giving way.
    NavMeshAgent* b = MakeAgent("B", {8, 8});
    ASSERT_TRUE(a->SetDestination({8, 8}));
    ASSERT_TRUE(b->SetDestination({-8, 8}));
    float closest = 1e9f;
    const bool bothArrived = RunUntil(
        [&] { return a->RemainingDistance() <= 0.5f && b->RemainingDistance() <= 0.5f; }, 15,
        [&] {
            closest = std::min(closest, Vector2::Distance(a->Transform()->Position(), b->Transform()->Position()));
        });
    EXPECT_TRUE(bothArrived);
    // A tenth of the summed radii is allowed as overlap: two radii of 0.4 would have to stay 0.72
    // apart.
    EXPECT_GE(closest, 0.9f * (a->Radius() + b->Radius()));
}

// Guests plan again every step and hand the agent the fresh path; walking so, two of them
// still pass each other in the gap and keep out of the wall.
TEST_F(NavigationTest, AgentsHandedAFreshPathEveryFramePassInTheGap) {
    BuildYard();
    NavMeshAgent* a = MakeAgent("A", {-8, 8});
    NavMeshAgent* b = MakeAgent("B", {8, 8});
    NavMeshPath path;
    // Both agents are planned through the one `path`, and the second plan overwrites it in the
    // same frame. An agent therefore has to keep what it needs from the path when it is handed
    // over.
    auto plan = [&path](NavMeshAgent* agent, Vector2 to) {
        ASSERT_TRUE(NavMesh::CalculatePath(agent->Transform()->Position(), to, NavMesh::AllAreas, path));
        ASSERT_TRUE(agent->SetPath(path));
    };
    float closest = 1e9f;
    bool inWall = false;
    const bool bothArrived = RunUntil(
        [&] { return a->RemainingDistance() <= 0.5f && b->RemainingDistance() <= 0.5f; }, 15,
        [&] {
            // No destination is set before the loop, and an agent without a path reports a
            // remaining distance of 0, which would count as arrived. This works because RunUntil
            // plans here before it asks whether both are there.
            plan(a, {8, 8});
            plan(b, {-8, 8});
            closest = std::min(closest, Vector2::Distance(a->Transform()->Position(), b->Transform()->Position()));
            inWall |= InsideWall(a->Transform()->Position()) || InsideWall(b->Transform()->Position());
        });
    EXPECT_TRUE(bothArrived);
    EXPECT_FALSE(inWall);
    EXPECT_GE(closest, 0.9f * (a->Radius() + b->Radius()));
}

TEST_F(NavigationTest, AgentsSentToOneSpotStandApart) {
    BuildYard();
    // Both start about 2.83 from the goal and would reach it together. Only one can stand on it,
    // so arrival is not asked for, only that they never come too close in five seconds.
    NavMeshAgent* a = MakeAgent("A", {-8, -2}, 0.2f);
    NavMeshAgent* b = MakeAgent("B", {-8, 2}, 0.2f);
    ASSERT_TRUE(a->SetDestination({-6, 0}));
    ASSERT_TRUE(b->SetDestination({-6, 0}));
    float closest = 1e9f;
    RunUntil([] { return false; }, 5,
             [&] {
                 closest = std::min(closest, Vector2::Distance(a->Transform()->Position(), b->Transform()->Position()));
             });
    EXPECT_GE(closest, 0.9f * (a->Radius() + b->Radius()));
}

TEST_F(NavigationTest, SetPathFollowsACalculatedPathAndRefusesStaleOrInvalidOnes) {
    BuildYard();
    NavMeshAgent* agent = MakeAgent("Guest", {-6, 0}, 1.f);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(agent->Transform()->Position(), {6, 0}, NavMesh::AllAreas, path));
    ASSERT_TRUE(agent->SetPath(path));
    // The agent measures the path it was handed, so its remaining distance has to agree with the
    // path's own length.
    EXPECT_NEAR(agent->RemainingDistance(), path.Length(), 0.05f);
    EXPECT_EQ(agent->PathStatus(), ENavMeshPathStatus::PathComplete);
    EXPECT_TRUE(RunUntil([&] { return agent->RemainingDistance() <= 1.f; }, 15));

    // Placed by hand and sent off in the same frame, as a guest taken from its pool is.
    agent->Transform()->SetPosition({-6, 8});
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 8}, {-8, -8}, NavMesh::AllAreas, path));
    // No frame has run since the transform was moved, so SetPath itself must take the new position
    // into account. Measured from where the last walk ended, near (6, 0), the remaining distance
    // would not match the path.
    ASSERT_TRUE(agent->SetPath(path));
    EXPECT_NEAR(agent->RemainingDistance(), path.Length(), 0.05f);

    NavMeshPath invalid;
    EXPECT_FALSE(agent->SetPath(invalid));
    ASSERT_TRUE(NavMesh::CalculatePath(agent->Transform()->Position(), {-6, 0}, NavMesh::AllAreas, path));
    // The same yard is built again, so the path would still look right by its corners. It is
    // refused because it belongs to the earlier mesh.
    BuildYard();  // a new mesh: old polygon ids mean nothing
    EXPECT_FALSE(agent->SetPath(path));
}

TEST_F(NavigationTest, WarpPlacesTheAgentOnTheMeshOrTakesItOff) {
    BuildYard();
    NavMeshAgent* agent = MakeAgent("Walker", {-6, 0});
    ASSERT_TRUE(agent->SetDestination({6, 0}));
    RunUntil([] { return false; }, 0.5f);

    // Warping in the middle of a walk drops the path. The frame run below shows that the old
    // movement does not pull the agent back or carry it on.
    EXPECT_TRUE(agent->Warp({5, 8}));
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->RemainingDistance(), 0.f);
    loop.RunFrame(1.f / 60);
    EXPECT_LT(Vector2::Distance(agent->Transform()->Position(), {5, 8}), 0.01f);

    // With no mesh near the target the result is false, yet the transform is moved there all the
    // same. The agent is then off the mesh and refuses destinations until it is placed on it
    // again.
    EXPECT_FALSE(agent->Warp({40, 40}));
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_LT(Vector2::Distance(agent->Transform()->Position(), {40, 40}), 0.01f);
    {
        LogCapture log;
        EXPECT_FALSE(agent->SetDestination({6, 0}));
        EXPECT_TRUE(log.Contains(
            "NavMeshAgent on 'Walker': SetDestination needs an active agent placed on the navigation mesh"));
    }
    EXPECT_TRUE(agent->Warp({-9.9f, 0}));  // just off the edge: lands on it
    EXPECT_NEAR(agent->Transform()->Position().x, -9.6f, 0.25f);
}

TEST_F(NavigationTest, StoppedAgentKeepsItsPathAndResetPathDropsIt) {
    BuildYard();
    NavMeshAgent* agent = MakeAgent("Walker", {-6, 0}, 0.5f);
    agent->SetAcceleration(120);
    ASSERT_TRUE(agent->SetDestination({6, 0}));
    RunUntil([] { return false; }, 1);
    agent->SetIsStopped(true);
    // A moment to brake before the position and distance are noted, so that the comparison one
    // second later measures standing still and not the stopping.
    RunUntil([] { return false; }, 0.2f);
    const Vector3 held = agent->Transform()->Position();
    const float remaining = agent->RemainingDistance();
    RunUntil([] { return false; }, 1);
    EXPECT_LT(Vector2::Distance(agent->Transform()->Position(), held), 0.02f);
    EXPECT_LT(agent->Velocity().Magnitude(), 0.01f);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_NEAR(agent->RemainingDistance(), remaining, 0.02f);

    // No new destination is given: the agent must go on along the path it kept.
    agent->SetIsStopped(false);
    EXPECT_TRUE(RunUntil([&] { return agent->RemainingDistance() <= 0.5f; }, 15));

    ASSERT_TRUE(agent->SetDestination({-6, 0}));
    RunUntil([] { return false; }, 0.5f);
    // Unlike stopping, this forgets the destination, so the remaining distance falls to 0 at once,
    // while the body still gets a moment to come to rest before its position is compared.
    agent->ResetPath();
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->RemainingDistance(), 0.f);
    RunUntil([] { return false; }, 0.3f);
    const Vector3 after = agent->Transform()->Position();
    RunUntil([] { return false; }, 1);
    EXPECT_LT(Vector2::Distance(agent->Transform()->Position(), after), 0.02f);
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(NavigationTest, AgentsMadeBeforeTheMeshJoinWhenItIsBuiltAndRejoinWhenReactivated) {
    NavMeshAgent* agent = MakeAgent("Early", {-9.8f, 0});
    EXPECT_FALSE(agent->IsOnNavMesh());
    BuildYard();
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_NEAR(agent->Transform()->Position().x, -9.6f, 0.25f);  // placed on the mesh

    agent->GameObject()->SetActive(false);  // back in a pool
    // An inactive agent is off the mesh, so its object can be moved freely. On activation it joins
    // at its new place, here on the other side of the wall, and takes a destination straight away.
    EXPECT_FALSE(agent->IsOnNavMesh());
    agent->Transform()->SetPosition({5, 8});
    agent->GameObject()->SetActive(true);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({5, -2}));
}

TEST_F(NavigationTest, MovingTheTransformByHandPlacesTheAgentAndKeepsItsDestination) {
    BuildYard();
    NavMeshAgent* agent = MakeAgent("Walker", {-6, 0}, 0.5f);
    ASSERT_TRUE(agent->SetDestination({-6, 8}));
    RunUntil([] { return false; }, 0.3f);
    // Across the wall from where it was walking: the old path is of no use from here, and the
    // agent must find a new one to the same destination.
    agent->Transform()->SetPosition({6, 2});
    loop.RunFrame(1.f / 60);
    EXPECT_LT(Vector2::Distance(agent->Transform()->Position(), {6, 2}), 0.2f);
    EXPECT_TRUE(agent->HasPath());
    // Round the upper end the legs are about 5.69 to (2.4, 6.4), 4.8 along the top and 3.94 down
    // to the goal, 14.4 in all, so a limit of 14 tells it from the straight line.
    EXPECT_GT(agent->RemainingDistance(), 14.f);  // over the wall's end; 13.4 straight through it
    EXPECT_TRUE(RunUntil([&] { return agent->RemainingDistance() <= 0.5f; }, 15));
    EXPECT_LT(Vector2::Distance(agent->Transform()->Position(), {-6, 8}), 0.6f);
}

TEST_F(NavigationTest, CrowdGrowsPastItsFirstCapacity) {
    BuildYard();
    const int first = navigation.CrowdCapacity();
    std::vector<NavMeshAgent*> agents;
    // Ten more than fit at first, in rows of 16 that go down from y = 9: number 17 stands at
    // (-8.55, 8.1). All are placed left of the wall.
    for (int i = 0; i < first + 10; ++i)
        agents.push_back(MakeAgent("A" + std::to_string(i), {-9.f + (i % 16) * 0.45f, 9.f - (i / 16) * 0.9f}));
    EXPECT_GT(navigation.CrowdCapacity(), first);
    // Checked for all of them, the early ones too, because growing the crowd must not lose the
    // agents that had already joined.
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->IsOnNavMesh()) << a->GameObject()->Name();
    ASSERT_TRUE(agents.front()->SetDestination({-6, 8}));
    loop.RunFrame(1.f / 60);
    EXPECT_TRUE(agents.front()->HasPath());
}

TEST_F(NavigationTest, DebugOverlayShowsMeshEdgesAndPaths) {
    BuildYard();
    NavMeshAgent* agent = MakeAgent("Walker", {-6, 0});
    ASSERT_TRUE(agent->SetDestination({6, 0}));
    DebugDraw::SetEnabled(true);
    // Lines drawn earlier would be counted too, so only those of the one frame below are kept.
    DebugDraw::Clear();
    loop.RunFrame(1.f / 60);
    const auto lines = DebugDraw::Lines();
    // The switch is shared beyond this test's world, so it is turned off before the first ASSERT
    // that could leave the test early.
    DebugDraw::SetEnabled(false);
    const size_t meshEdges = navigation.PolygonEdges().size();
    ASSERT_GT(meshEdges, 0u);
    EXPECT_GT(lines.size(), meshEdges);  // the mesh plus the agent's path
}

}  // namespace

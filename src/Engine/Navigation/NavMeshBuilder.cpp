/*
 * Turns ground rectangles and blocking shapes into the binary tile data that Detour loads. Build
 * first runs Validate, whose text becomes the result's error, then passes the input through
 * Recast's chain: triangles, height field, compact height field, cut and eroded areas, regions,
 * contours, polygons and detail mesh, then Detour's serialiser. Each stage reads what the one
 * before it made, so the order is fixed, and a failed stage returns early with its own message.
 * Game x and y become Recast's x and z, with all ground at one height. The bounds of the ground
 * alone set the grid; obstacles are compared with them to be skipped, trimmed or refused.
 */
#include "Engine/Navigation/NavMeshBuilder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>

#include "DetourAlloc.h"
#include "DetourNavMeshBuilder.h"
#include "Recast.h"

namespace Engine {

namespace {

// The ground is flat, so the vertical sizes only have to be consistent: at this cell height the
// agent is 20 cells tall and climbs 4.
constexpr float kCellHeight = 0.1f;
constexpr float kAgentHeight = 2.f;
constexpr float kAgentClimb = 0.4f;
constexpr unsigned short kWalkableFlag = 1;  // area 0 -> mask bit 0

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Recast's objects must go back through its own free functions. Held in unique_ptr with these
// deleters, whatever the finished stages built is released on each early return in Build.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Names the offending entry the way the input lists it, so the third box's size reads
// "boxes[2].size".
std::string Index(const char* list, size_t i, const char* field) {
    return std::string(list) + "[" + std::to_string(i) + "]." + field;
}

// The rectangle every ground rectangle lies in, in game-plane units; in double, so no finite
// ground overflows it.
struct GroundRect {
    // The limits start inside out, so the first rectangle replaces them all. With no ground they
    // stay that way, which is why callers rule out an empty list before using the bounds.
    double min[2] = {DBL_MAX, DBL_MAX};
    double max[2] = {-DBL_MAX, -DBL_MAX};
};

GroundRect GroundBounds(const NavMeshBuildSource& source) {
    GroundRect r;
    for (const auto& g : source.ground) {
        const double c[2] = {g.center.x, g.center.y}, half[2] = {g.size.x * .5, g.size.y * .5};
        for (int axis = 0; axis < 2; ++axis) {
            r.min[axis] = std::min(r.min[axis], c[axis] - half[axis]);
            r.max[axis] = std::max(r.max[axis], c[axis] + half[axis]);
        }
    }
    return r;
}

// Cells along one side of the grid (as Recast counts them), in double so no count wraps.
double CellsAlong(const GroundRect& ground, int axis, float cellSize) {
    // Half a cell is added before rounding down, so a side goes to the nearest count. 10 units at
    // 0.2 divide to just under 50, because the float 0.2 is slightly above 0.2; the half makes
    // that 50 instead of 49.
    return std::floor((ground.max[axis] - ground.min[axis]) / cellSize + 0.5);
}

// Whether the square of half-side `reach` about `center` overlaps the ground's rectangle: a
// shape that does not cuts nothing and is left out.
bool Overlaps(Vector2 center, double reach, const GroundRect& ground) {
    const double c[2] = {center.x, center.y};
    // Shapes that merely touch the bounds count as overlapping. One axis with a gap is enough to
    // rule the shape out.
    for (int axis = 0; axis < 2; ++axis)
        if (c[axis] + reach < ground.min[axis] || c[axis] - reach > ground.max[axis]) return false;
    return true;
}

// Whether that square reaches farther out of the ground's rectangle than Recast can count.
bool ReachesTooFar(Vector2 center, double reach, const GroundRect& ground, float cellSize) {
    // The limit is held in cells, so the distance allowed in game units grows and shrinks with
    // cellSize.
    const double limit = NavMeshBuilder::kMaxObstacleReach * cellSize;
    const double c[2] = {center.x, center.y};
    for (int axis = 0; axis < 2; ++axis)
        if (c[axis] - reach < ground.min[axis] - limit || c[axis] + reach > ground.max[axis] + limit) return true;
    return false;
}

// Half a box's diagonal: bounds it whichever way it is turned.
double BoxReach(const NavObstacleBox& b) { return 0.5 * (static_cast<double>(b.size.x) + b.size.y); }

// The cutoff keeps the cast in range: converting a double too large for long long is undefined,
// and finite ground with a tiny cell can give such a count.
std::string CellCount(double cells) {
    return cells < 1e15 ? std::to_string(static_cast<long long>(cells)) : "too many";
}

}  // namespace

// An empty string means the grid fits. cellSize must already be known to be positive, since a
// negative one would give negative counts that pass the limit; Validate checks it before calling
// here.
std::string NavMeshBuilder::GridProblem(const NavMeshBuildSource& source, float cellSize) {
    if (source.ground.empty()) return {};
    const GroundRect ground = GroundBounds(source);
    const double width = CellsAlong(ground, 0, cellSize), height = CellsAlong(ground, 1, cellSize);
    if (width <= kMaxGridSide && height <= kMaxGridSide) return {};
    return "ground: expected at most " + std::to_string(kMaxGridSide) +
           " cells a side (a smaller ground or a larger cellSize), got " + CellCount(width) + " x " +
           CellCount(height);
}

// Returns the first problem found, or an empty string. The order matters: the cell size is checked
// before anything divides by it, and the shapes are known to be finite before bounds are taken
// from them. Tests are written as !(x > 0) because a NaN fails every comparison and is refused
// that way, where x <= 0 would let it through.
std::string NavMeshBuilder::Validate(const NavMeshBuildSource& source, const NavMeshBuildSettings& settings) {
    if (!(settings.cellSize > 0.f) || !std::isfinite(settings.cellSize)) return "cellSize must be a positive number";
    if (!(settings.agentRadius >= 0.f) || !std::isfinite(settings.agentRadius))
        return "agentRadius must be zero or more";
    if (!(settings.minRegionArea >= 0.f) || !std::isfinite(settings.minRegionArea))
        return "minRegionArea must be zero or more";
    if (source.ground.empty()) return "ground has no walkable rectangle";
    for (size_t i = 0; i < source.ground.size(); ++i) {
        const auto& g = source.ground[i];
        if (!Finite(g.center)) return Index("ground", i, "center") + " is not a finite point";
        if (!Finite(g.size) || !(g.size.x > 0.f) || !(g.size.y > 0.f))
            return Index("ground", i, "size") + " must be positive";
    }
    for (size_t i = 0; i < source.boxes.size(); ++i) {
        const auto& b = source.boxes[i];
        if (!Finite(b.center)) return Index("boxes", i, "center") + " is not a finite point";
        if (!Finite(b.size) || !(b.size.x > 0.f) || !(b.size.y > 0.f))
            return Index("boxes", i, "size") + " must be positive";
        if (!std::isfinite(b.angleDegrees)) return Index("boxes", i, "angleDegrees") + " is not a finite number";
    }
    for (size_t i = 0; i < source.circles.size(); ++i) {
        const auto& c = source.circles[i];
        if (!Finite(c.center)) return Index("circles", i, "center") + " is not a finite point";
        if (!(c.radius > 0.f) || !std::isfinite(c.radius)) return Index("circles", i, "radius") + " must be positive";
    }
    // Safe to compute only now: the list is not empty and each rectangle is finite with a positive
    // size.
    const GroundRect ground = GroundBounds(source);
    if (std::string problem = GridProblem(source, settings.cellSize); !problem.empty()) return problem;
    // A square box is cut down to the ground before it is marked, so it may be of any size.
    const std::string beyond =
        " reaches farther than " + std::to_string(static_cast<long long>(kMaxObstacleReach)) + " cells off the ground";
    // Only turned boxes are held to the reach limit, and those clear of the ground are passed over
    // because Build skips them too. BoxReach is half the sum of the sides, never less than half
    // the diagonal: a 3 by 4 box gives 3.5 against 2.5, so a box can be refused slightly before
    // its corners pass the limit.
    for (size_t i = 0; i < source.boxes.size(); ++i) {
        const auto& b = source.boxes[i];
        if (b.angleDegrees != 0.f && Overlaps(b.center, BoxReach(b), ground) &&
            ReachesTooFar(b.center, BoxReach(b), ground, settings.cellSize))
            return "boxes[" + std::to_string(i) + "]" + beyond;
    }
    // Circles are not trimmed to the ground, so unlike square boxes they are limited whatever
    // their position inside or across its edge.
    for (size_t i = 0; i < source.circles.size(); ++i) {
        const auto& c = source.circles[i];
        if (Overlaps(c.center, c.radius, ground) && ReachesTooFar(c.center, c.radius, ground, settings.cellSize))
            return "circles[" + std::to_string(i) + "]" + beyond;
    }
    return {};
}

// The data and polygon count are filled in only at the very end, so a result with an error carries
// no half-built mesh.
NavMeshBuildResult NavMeshBuilder::Build(const NavMeshBuildSource& source, const NavMeshBuildSettings& settings) {
    NavMeshBuildResult result;
    result.error = Validate(source, settings);
    if (!result.Ok()) return result;

    // Bounds of the ground, in Recast space (x, height, game y).
    const GroundRect ground = GroundBounds(source);
    // One unit of room below and above puts the flat ground in the middle of the volume, away from
    // its vertical limits.
    float bmin[3] = {static_cast<float>(ground.min[0]), kGroundHeight - 1.f, static_cast<float>(ground.min[1])};
    float bmax[3] = {static_cast<float>(ground.max[0]), kGroundHeight + 1.f, static_cast<float>(ground.max[1])};
    std::vector<float> verts;
    std::vector<int> tris;
    for (const auto& g : source.ground) {
        const float x0 = g.center.x - g.size.x * .5f, x1 = g.center.x + g.size.x * .5f;
        const float y0 = g.center.y - g.size.y * .5f, y1 = g.center.y + g.size.y * .5f;
        // Each rectangle adds its own four corners, and its two triangles count from this index.
        // Overlapping rectangles need no joining here, as rasterising merges them in the cells
        // they share.
        const int base = static_cast<int>(verts.size() / 3);
        for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
            verts.insert(verts.end(), {x, kGroundHeight, y});
        }
        // Clockwise in game coordinates, so Recast sees the faces pointing up.
        tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }

    // Recast wants most of these sizes in cells, not game units, so they are divided by the cell
    // size, and areas by its square: a minRegionArea of 1 at a cell size of 0.5 becomes 4 cells.
    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = kCellHeight;
    cfg.walkableSlopeAngle = 45.f;
    // Height is rounded up and climb below is rounded down, so rounding never lets the agent
    // through a lower gap or up a higher step than its constants say.
    cfg.walkableHeight = static_cast<int>(std::ceil(kAgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(kAgentClimb / cfg.ch));
    // A small epsilon so 0.4 / 0.2 stays 2 cells and not 3.
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs - 1e-3f));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
    // This one is a plain cell count and does not follow cellSize: 400 cells are 16 square units
    // at 0.2 but 100 at 0.5. Smaller regions are merged into a neighbour where possible.
    cfg.mergeRegionArea = 20 * 20;
    // Detour stores at most 6 vertices per polygon and refuses a mesh built with more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.f * cfg.cs;
    cfg.detailSampleMaxError = 1.f;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // Logging and timers are off, so a failure shows only in a step's return value; hence the
    // separate message at each step.
    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        result.error = "could not allocate the height field";
        return result;
    }
    const int triCount = static_cast<int>(tris.size() / 3);
    // Ground triangles are marked walkable up front, with no slope test; the obstacles and the
    // erosion take area away later.
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                              triCount, *hf, cfg.walkableClimb)) {
        result.error = "could not rasterise the ground";
        return result;
    }
    // No ledge filter: on a flat map it would only push the mesh away from the map's edges.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        result.error = "could not build the compact height field";
        return result;
    }
    // The compact field holds what the later stages read, so the larger structure's memory can go
    // early.
    hf.reset();

    // Obstacles cut holes before erosion, so the agent radius is kept around them too.
    const float hmin = kGroundHeight - 1.f, hmax = kGroundHeight + 1.f;
    for (const auto& b : source.boxes) {
        if (!Overlaps(b.center, BoxReach(b), ground)) continue;
        float poly[12];
        // Only an angle of exactly zero takes the trimmed path; a box turned by 90 or 360 degrees
        // is rotated corner by corner and falls under the reach limit.
        if (b.angleDegrees == 0.f) {
            // Cut down to a cell beyond the ground: the same cells, at any size.
            const double margin = cfg.cs;
            const double x0 = std::max(b.center.x - b.size.x * .5, ground.min[0] - margin);
            const double x1 = std::min(b.center.x + b.size.x * .5, ground.max[0] + margin);
            const double y0 = std::max(b.center.y - b.size.y * .5, ground.min[1] - margin);
            const double y1 = std::min(b.center.y + b.size.y * .5, ground.max[1] + margin);
            // A long thin box can pass the Overlaps test and still miss the ground. A 10 by 1 box
            // has a reach of 5.5 both ways, so centred 4 units above the top edge it gets here,
            // and trimming leaves nothing of it.
            if (x0 >= x1 || y0 >= y1) continue;
            const double corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            for (int i = 0; i < 4; ++i) {
                poly[i * 3 + 0] = static_cast<float>(corners[i][0]);
                poly[i * 3 + 1] = kGroundHeight;
                poly[i * 3 + 2] = static_cast<float>(corners[i][1]);
            }
        } else {
            // Rotates the corners about the centre, counter-clockwise for a positive angle. For a
            // 4 by 2 box at 90 degrees the corner (2, 1) moves to (-1, 2).
            const float r = b.angleDegrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
            const float hx = b.size.x * .5f, hy = b.size.y * .5f;
            const std::pair<float, float> local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
            for (int i = 0; i < 4; ++i) {
                poly[i * 3 + 0] = b.center.x + local[i].first * c - local[i].second * s;
                poly[i * 3 + 1] = kGroundHeight;
                poly[i * 3 + 2] = b.center.y + local[i].first * s + local[i].second * c;
            }
        }
        // Cells whose centre lies inside the outline become unwalkable, provided their surface is
        // between hmin and hmax, which the flat ground is.
        rcMarkConvexPolyArea(&ctx, poly, 4, hmin, hmax, RC_NULL_AREA, *chf);
    }
    for (const auto& circle : source.circles) {
        if (!Overlaps(circle.center, circle.radius, ground)) continue;
        // The cylinder stands on its base, so it starts at hmin and its height is the whole span,
        // taking in the ground level between.
        const float pos[3] = {circle.center.x, hmin, circle.center.y};
        rcMarkCylinderArea(&ctx, pos, circle.radius, hmax - hmin, RC_NULL_AREA, *chf);
    }
    // Erosion pulls the walkable area back from holes and outer edges alike, so the finished mesh
    // marks where an agent's centre may be, not its whole body. A radius of zero cells has nothing
    // to remove.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        result.error = "could not erode the walkable area";
        return result;
    }
    // The regions grow from the distance field, so it has to be built first. The border size is 0
    // because the map is a single tile with no neighbours to match.
    if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        result.error = "could not build the regions";
        return result;
    }
    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        result.error = "could not build the contours";
        return result;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        result.error = "could not build the polygons";
        return result;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        result.error = "could not build the detail mesh";
        return result;
    }
    // Caught here so the message can point at the input; Detour would also refuse a mesh without
    // polygons, but with the vague error further down.
    if (pmesh->npolys == 0) {
        result.error = "the obstacles and the agent radius leave no walkable ground";
        return result;
    }
    // Detour's default filter rejects polygons without flags, so every walkable polygon gets one.
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Recast's own walkable id is replaced by area 0, the area whose mask bit kWalkableFlag
        // is.
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
        pmesh->flags[i] = kWalkableFlag;
    }

    // The params only borrow these arrays, so pmesh and dmesh must outlive the dtCreateNavMeshData
    // call. Fields left at zero mean no off-mesh links and a tile at the grid's origin.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in game units, unlike the fields of the same name in cfg, which are in
    // cells.
    params.walkableHeight = kAgentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = kAgentClimb;
    // Vertices are stored as cell counts from the mesh's own minimum corner, so the bounds, cs and
    // ch must be the ones it was built with or the mesh would come out shifted or scaled.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* navData = nullptr;
    int navDataSize = 0;
    // Detour indexes vertices with 16 bits, so a mesh with too many of them fails here even though
    // the Recast stages succeeded.
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
        result.error = "could not create the navigation mesh data (too many vertices?)";
        return result;
    }
    // The bytes are copied into the result, which then owns them, and Detour's buffer goes back
    // through dtFree because its allocator made it.
    result.data.assign(navData, navData + navDataSize);
    dtFree(navData);
    result.polygonCount = pmesh->npolys;
    return result;
}

}  // namespace Engine

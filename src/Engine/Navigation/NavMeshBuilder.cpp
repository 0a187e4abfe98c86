/*
 * Turns flat ground rectangles and blocking shapes into the byte block Detour loads as a
 * navigation mesh. Validate rejects unusable numbers first; Build then rasterises the ground, cuts
 * out obstacles, shrinks what is left by the agent radius, and traces regions into contours,
 * polygons and detail triangles. Each stage reads the output of the one before, so their order is
 * fixed. The first failure puts a message in the result and returns at once.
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

constexpr float kCellHeight = 0.1f;
constexpr float kAgentHeight = 2.f;
constexpr float kAgentClimb = 0.4f;
constexpr unsigned short kWalkableFlag = 1;  // area 0 -> mask bit 0

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// These deleters let unique_ptr release Recast objects with the library's own free functions, so
// the early returns in Build need no cleanup code.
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

// Names the offending entry for an error message: list "boxes", index 2 and field "size" give
// "boxes[2].size".
std::string Index(const char* list, size_t i, const char* field) {
    return std::string(list) + "[" + std::to_string(i) + "]." + field;
}

}  // namespace

// Returns the first problem found, or an empty string when the input is usable. The comparisons
// are written negated so that NaN fails them: !(NaN > 0) is true, while NaN <= 0 would be false
// and let it pass. Infinity does pass the comparison, hence the separate finite check.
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
    return {};
}

NavMeshBuildResult NavMeshBuilder::Build(const NavMeshBuildSource& source, const NavMeshBuildSettings& settings) {
    NavMeshBuildResult result;
    result.error = Validate(source, settings);
    if (!result.Ok()) return result;

    // Bounds of the ground, in Recast space (x, height, game y).
    float bmin[3] = {FLT_MAX, kGroundHeight - 1.f, FLT_MAX};
    // The bounds start inside out so the first rectangle sets them. Only ground widens them; an
    // obstacle reaching beyond the ground does not enlarge the grid.
    float bmax[3] = {-FLT_MAX, kGroundHeight + 1.f, -FLT_MAX};
    std::vector<float> verts;
    std::vector<int> tris;
    for (const auto& g : source.ground) {
        const float x0 = g.center.x - g.size.x * .5f, x1 = g.center.x + g.size.x * .5f;
        const float y0 = g.center.y - g.size.y * .5f, y1 = g.center.y + g.size.y * .5f;
        bmin[0] = std::min(bmin[0], x0);
        bmin[2] = std::min(bmin[2], y0);
        bmax[0] = std::max(bmax[0], x1);
        bmax[2] = std::max(bmax[2], y1);
        // Each rectangle adds four vertices of its own, so its indices start at the count so far.
        // The second one has base 4 and the triangles 4, 6, 5 and 4, 7, 6. Overlapping rectangles
        // need no joining here, because they fill the same cells when rasterised.
        const int base = static_cast<int>(verts.size() / 3);
        for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
            verts.insert(verts.end(), {x, kGroundHeight, y});
        }
        // Clockwise in game coordinates, so Recast sees the faces pointing up.
        tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }

    // Recast wants most lengths in whole cells, so world units are divided by the cell size or
    // cell height. The agent's height rounds up and its climb rounds down, both to the strict
    // side: 2 / 0.1 gives 20 cells and 0.4 / 0.1 gives 4.
    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = kCellHeight;
    cfg.walkableSlopeAngle = 45.f;
    cfg.walkableHeight = static_cast<int>(std::ceil(kAgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(kAgentClimb / cfg.ch));
    // A small epsilon so 0.4 / 0.2 stays 2 cells and not 3.
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs - 1e-3f));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // An area, so it is divided by the area of one cell: 1 square unit with cells of 0.5 is 1 /
    // 0.25 = 4 cells. The cast drops any fraction.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
    // Already a cell count, so the area it covers grows with the cell size: 400 cells of 0.5 are
    // 100 square units.
    cfg.mergeRegionArea = 20 * 20;
    // Six is the most vertices a Detour polygon can hold; dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.f * cfg.cs;
    cfg.detailSampleMaxError = 1.f;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Needs the bounds and the cell size, so it comes after both are set.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // False turns off Recast's logging and timers, which leaves the messages in result.error as
    // the report of what failed.
    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        result.error = "could not allocate the height field";
        return result;
    }
    const int triCount = static_cast<int>(tris.size() / 3);
    // Every ground triangle starts out walkable; the obstacles take cells away later.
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
    // The compact field replaces this one, so its memory is released before the later stages
    // allocate theirs.
    hf.reset();

    // Obstacles cut holes before erosion, so the agent radius is kept around them too.
    const float hmin = kGroundHeight - 1.f, hmax = kGroundHeight + 1.f;
    for (const auto& b : source.boxes) {
        // Turns each corner about the box centre, counter-clockwise in game coordinates. A 4 by 2
        // box at 90 degrees has its corner (-2, -1) moved to (1, -2), so it blocks an area 2 wide
        // and 4 tall.
        const float r = b.angleDegrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
        const float hx = b.size.x * .5f, hy = b.size.y * .5f;
        float poly[12];
        const std::pair<float, float> local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        for (int i = 0; i < 4; ++i) {
            poly[i * 3 + 0] = b.center.x + local[i].first * c - local[i].second * s;
            poly[i * 3 + 1] = kGroundHeight;
            poly[i * 3 + 2] = b.center.y + local[i].first * s + local[i].second * c;
        }
        // Marks the cells under the outline as unwalkable between hmin and hmax, a band that holds
        // the ground height.
        rcMarkConvexPolyArea(&ctx, poly, 4, hmin, hmax, RC_NULL_AREA, *chf);
    }
    for (const auto& circle : source.circles) {
        // Recast measures a cylinder up from its base, so it starts at hmin and its height of 2
        // spans the same band as the boxes.
        const float pos[3] = {circle.center.x, hmin, circle.center.y};
        rcMarkCylinderArea(&ctx, pos, circle.radius, hmax - hmin, RC_NULL_AREA, *chf);
    }
    // A radius of zero cells skips erosion, and the mesh then reaches right up to the obstacles
    // and the ground's edges.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        result.error = "could not erode the walkable area";
        return result;
    }
    // The regions are grown from the distance field, so that must be built first. The 0 is the
    // border size: the whole map is one tile with no neighbours to overlap.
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
    // The stages above succeed on an empty mesh too. Catching it here gives a message that names
    // the cause, before dtCreateNavMeshData fails on it with a vaguer one.
    if (pmesh->npolys == 0) {
        result.error = "the obstacles and the agent radius leave no walkable ground";
        return result;
    }
    // Detour's default filter rejects polygons without flags, so every walkable polygon gets one.
    for (int i = 0; i < pmesh->npolys; ++i) {
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
        pmesh->flags[i] = kWalkableFlag;
    }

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
    // Detour takes these three in world units, unlike the cell counts in cfg: the height is 2 here
    // and 20 there.
    params.walkableHeight = kAgentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = kAgentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
        result.error = "could not create the navigation mesh data (too many vertices?)";
        return result;
    }
    // Detour allocated the block, so it is copied into the result and then handed back through
    // dtFree. The result owns its bytes and outlives everything built here.
    result.data.assign(navData, navData + navDataSize);
    dtFree(navData);
    result.polygonCount = pmesh->npolys;
    return result;
}

}  // namespace Engine

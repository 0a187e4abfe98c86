#pragma once
// Turns plain shapes into navigation mesh tile data. The bytes are opaque to callers; the
// navigation world hands them to the mesh it owns.
#include <string>
#include <vector>

#include "Engine/Navigation/NavMeshBuildSource.h"

namespace Engine {

struct NavMeshBuildResult {
    std::vector<unsigned char> data;  // empty when the build failed
    std::string error;                // names the offending field when the input is bad
    int polygonCount = 0;
    bool Ok() const { return error.empty(); }
};

class NavMeshBuilder {
public:
    // Checks the shapes and settings; an empty string when they are usable.
    static std::string Validate(const NavMeshBuildSource& source, const NavMeshBuildSettings& settings);
    static NavMeshBuildResult Build(const NavMeshBuildSource& source, const NavMeshBuildSettings& settings);
    // "ground: expected at most ... cells a side ..., got W x H" when the ground's grid at this
    // cell size is larger than a mesh may be; empty when it fits (or there is no ground).
    static std::string GridProblem(const NavMeshBuildSource& source, float cellSize);

    // Game plane (x, y) is Recast's (x, z); the mesh lies at height 0.
    static constexpr float kGroundHeight = 0.f;
    // The most cells the ground's grid may have a side. Recast keeps a column for every cell
    // and the mesh's vertices as 16-bit cell numbers: a stage of a few hundred cells a side
    // builds in milliseconds, while a ground of 10,000 a side takes seconds and gigabytes,
    // and one past 65,535 wraps.
    static constexpr int kMaxGridSide = 1024;
    // How far, in cells, an obstacle may reach from the ground's grid. Recast clamps shapes to
    // the grid by converting their cells to int: farther out the conversion overflows and a
    // wall across the whole ground would be lost.
    static constexpr double kMaxObstacleReach = 1 << 24;
};

}  // namespace Engine

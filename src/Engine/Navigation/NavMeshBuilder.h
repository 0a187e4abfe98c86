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

    // Game plane (x, y) is Recast's (x, z); the mesh lies at height 0.
    static constexpr float kGroundHeight = 0.f;
};

}  // namespace Engine

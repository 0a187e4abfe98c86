#pragma once
// Library state behind NavigationWorld. Included only by the navigation sources: game code
// and public headers never see Detour.
#include <vector>

#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "Engine/Navigation/NavigationWorld.h"

namespace Engine {

struct NavigationWorld::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    int crowdCapacity = 64;
    int polygonCount = 0;
    std::vector<std::pair<Vector2, Vector2>> edges;  // cached for the debug overlay

    static constexpr int kMaxPathPolys = 512;
    static constexpr int kMaxCorners = 256;
    static constexpr float kSearchHeight = 2.f;
    static constexpr float kMaxAgentRadius = 2.f;

    ~Impl() { Reset(); }
    void Reset() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
        polygonCount = 0;
        edges.clear();
    }
};

// Game plane <-> Recast space.
inline void ToRecast(Vector3 p, float out[3]) {
    out[0] = p.x;
    out[1] = 0.f;
    out[2] = p.y;
}
inline Vector3 FromRecast(const float p[3], float z = 0.f) { return {p[0], p[2], z}; }

inline dtQueryFilter MakeFilter(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    f.setExcludeFlags(0);
    return f;
}

// Nearest polygon whose nearest point lies within `radius` on the plane; 0 when none.
dtPolyRef FindNearestWithin(const dtNavMeshQuery& query, const dtQueryFilter& filter, Vector3 point, float radius,
                            float nearest[3]);

}  // namespace Engine

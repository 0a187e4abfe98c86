#pragma once
// Queries on the current navigation world's mesh, in the spelling game code expects.
#include "Engine/Core/Math.h"
#include "Engine/Navigation/NavMeshPath.h"

namespace Engine {

class NavMesh {
public:
    static constexpr int AllAreas = -1;
    // The nearest walkable point within `maxDistance` of `sourcePosition`; false when none.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
    // True for a complete or partial path; false (status PathInvalid) when an end is off the mesh.
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path);
};

}  // namespace Engine

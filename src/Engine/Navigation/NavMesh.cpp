/*
 * Forwards mesh queries to the current navigation world; without one, it clears the caller's
 * output and reports failure.
 */
#include "Engine/Navigation/NavMesh.h"

#include <limits>

#include "Engine/Navigation/NavigationWorld.h"

namespace Engine {

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    if (NavigationWorld* world = NavigationWorld::Current())
        return world->SamplePosition(sourcePosition, hit, maxDistance, areaMask);
    hit = NavMeshHit{};
    // An infinite distance keeps this miss from looking like a close hit when a caller compares
    // distances.
    hit.distance = std::numeric_limits<float>::infinity();
    return false;
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path) {
    if (NavigationWorld* world = NavigationWorld::Current())
        return world->CalculatePath(sourcePosition, targetPosition, areaMask, path);
    path.ClearCorners();
    return false;
}

}  // namespace Engine

#pragma once
// The ground guests and delivery men walk on: the walkable rectangles the village's content
// gives (its NavMeshSurface), less every solid collider of the stage on the "Collision" layer
// (buildings, fences, gates, trees, walls). Buildings still for sale count as standing, so
// the mesh holds once they open; the fenced hunting grounds stay closed to walkers.
#include <string>

#include "Engine/Navigation/NavMeshBuildSource.h"

namespace Engine {
class NavMeshSurface;
class SceneManager;
}  // namespace Engine

namespace VillageZoneNavMesh {

// The surface's shapes placed where its object stands, with the scene's obstacles added, in
// world coordinates.
Engine::NavMeshBuildSource Source(Engine::NavMeshSurface& surface, const Engine::SceneManager& scenes);

// Builds that into the current navigation world. False, with `error` saying why, when the
// surface gives no ground or the build fails; the world then keeps the mesh it had.
bool Bake(Engine::NavMeshSurface& surface, const Engine::SceneManager& scenes, std::string& error);

}  // namespace VillageZoneNavMesh

/*
 * Places a stage object's walkable ground and obstacles in the current navigation world. Reflected
 * fields fill the source and settings, which the content check tests for an oversized grid before
 * Awake or an explicit call starts a build. The build leaves the stored shapes relative to the
 * object.
 */
#include "Engine/Navigation/NavMeshSurface.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMeshBuilder.h"
#include "Engine/Navigation/NavigationWorld.h"

namespace Engine {

void NavMeshSurface::Reflect(FieldVisitor& v) {
    Field(v, "ground", _source.ground);
    Field(v, "boxes", _source.boxes);
    Field(v, "circles", _source.circles);
    Field(v, "settings", _settings);
    Field(v, "buildOnAwake", _buildOnAwake);
}

void NavMeshSurface::CheckContentNames(const Catalogs& /*catalogs*/, std::vector<std::string>& problems) const {
    if (!(_settings.cellSize > 0.f)) return;  // its own field says so
    if (std::string problem = NavMeshBuilder::GridProblem(_source, _settings.cellSize); !problem.empty())
        problems.push_back(problem);
}

void NavMeshSurface::Awake() {
    if (_buildOnAwake) BuildNavMesh();
}

bool NavMeshSurface::BuildNavMesh() {
    const std::string where = "NavMeshSurface on '" + GameObject()->Name() + "': ";
    NavigationWorld* world = NavigationWorld::Current();
    if (!world) {
        Log::Error(where + "no navigation world to build into");
        return false;
    }
    // Shifts a copy, since moving _source itself would add the position again on every rebuild.
    // With the object at (10, 5), a box centred at (2, 1) is built at (12, 6). The object's
    // rotation and scale are not applied.
    NavMeshBuildSource placed = _source;
    const Vector2 origin = Transform()->Position();
    for (auto& g : placed.ground) g.center += origin;
    for (auto& b : placed.boxes) b.center += origin;
    for (auto& c : placed.circles) c.center += origin;
    std::string error;
    if (!world->Build(placed, _settings, &error)) {
        Log::Error(where + error);
        return false;
    }
    Log::Info(where + "built " + std::to_string(world->PolygonCount()) + " polygons");
    return true;
}

}  // namespace Engine

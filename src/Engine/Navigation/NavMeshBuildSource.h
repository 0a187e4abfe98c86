#pragma once
// What a navigation mesh is built from, in game-plane units: walkable ground rectangles and
// the shapes that block them. Stage builders fill it from content or from the colliders on
// the "Collision" layer; the builder knows nothing of either.
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/Reflect.h"

namespace Engine {

// An axis-aligned walkable rectangle.
struct NavGroundRect {
    Vector2 center;
    Vector2 size;
    void Reflect(FieldVisitor& v) {
        Field(v, "center", center, WorldCoordinate());
        Field(v, "size", size, Between(0, kWorldExtent));
    }
};

// A blocking box, turned about its centre by `angleDegrees` (as box colliders are).
struct NavObstacleBox {
    Vector2 center;
    Vector2 size;
    float angleDegrees = 0.f;
    void Reflect(FieldVisitor& v) {
        Field(v, "center", center, WorldCoordinate());
        Field(v, "size", size, Between(0, kWorldExtent));
        Field(v, "angleDegrees", angleDegrees);
    }
};

struct NavObstacleCircle {
    Vector2 center;
    float radius = 0.f;
    void Reflect(FieldVisitor& v) {
        Field(v, "center", center, WorldCoordinate());
        Field(v, "radius", radius, Between(0, kWorldExtent));
    }
};

struct NavMeshBuildSource {
    std::vector<NavGroundRect> ground;
    std::vector<NavObstacleBox> boxes;
    std::vector<NavObstacleCircle> circles;
};

struct NavMeshBuildSettings {
    // The clearance kept from obstacles and the ground's edges. Pick a cell size that divides
    // it and the obstacle coordinates, or edges move by up to a cell.
    float agentRadius = 0.4f;
    float cellSize = 0.2f;
    // Regions smaller than this (in square units) are dropped as noise.
    float minRegionArea = 0.4f;
    void Reflect(FieldVisitor& v) {
        Field(v, "agentRadius", agentRadius, Between(0, kWorldExtent));
        Field(v, "cellSize", cellSize, Above(0));  // the grid divides by it
        Field(v, "minRegionArea", minRegionArea, AtLeast(0));
    }
};

}  // namespace Engine

#include "Stages/VillageZoneNavMesh.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Core/Layers.h"

namespace VillageZoneNavMesh {

Engine::NavMeshBuildSource Source(Engine::NavMeshSurface& surface, const Engine::SceneManager& scenes) {
    // The surface's own shapes are relative to its object; the colliders are where they stand.
    Engine::NavMeshBuildSource source = surface.Source();
    const Engine::Vector2 origin = surface.Transform()->Position();
    for (auto& g : source.ground) g.center += origin;
    for (auto& b : source.boxes) b.center += origin;
    for (auto& c : source.circles) c.center += origin;
    // Looked up afresh: the ground is laid out once a stage, from that stage's layers.
    const Engine::LayerMask solid = Engine::LayerMask::GetMask({"Collision"});
    // Hidden ones too: a building's body is hidden until the building is bought.
    for (const Engine::Collider2D* c : scenes.FindObjectsOfType<Engine::Collider2D>(true)) {
        if (c->IsTrigger() || !c->Enabled() || !solid.Contains(c->GameObject()->Layer())) continue;
        const Engine::ColliderShape shape = c->Shape();
        if (shape.isCircle) {
            if (!(shape.radius > 0.f)) continue;
            const Engine::Vector2 at = Engine::Vector2(c->Transform()->Position()) + shape.center;
            source.circles.push_back({at, shape.radius});
            continue;
        }
        // The stage's boxes stand square; a turned one blocks its whole bounding box.
        const Engine::Bounds b = c->Bounds();
        if (!(b.size.x > 0.f) || !(b.size.y > 0.f)) continue;
        source.boxes.push_back({Engine::Vector2(b.center), Engine::Vector2(b.size), 0.f});
    }
    return source;
}

bool Bake(Engine::NavMeshSurface& surface, const Engine::SceneManager& scenes, std::string& error) {
    Engine::NavigationWorld* world = Engine::NavigationWorld::Current();
    if (!world) {
        error = "no navigation world runs";
        return false;
    }
    Engine::NavMeshBuildSource source = Source(surface, scenes);
    if (source.ground.empty()) {
        error = "the village's NavMeshSurface has no ground";
        return false;
    }
    return world->Build(source, surface.Settings(), &error);
}

}  // namespace VillageZoneNavMesh

#include "Stages/VillageZoneNavMesh.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/Collider2D.h"
#include "Modules/DesignPatterns/Keys/LayerMaskParserModule.h"

namespace VillageZoneNavMesh {

Engine::NavMeshBuildSource Source(Engine::NavMeshSurface& surface, const Engine::SceneManager& scenes) {
    Engine::NavMeshBuildSource source = surface.Source();
    const Engine::Vector2 origin = surface.Transform()->Position();
    const Engine::LayerMask solid = LayerMaskParserModule::CollisionLayerMask();
    // Hidden ones too: a building's body is hidden until the building is bought.
    for (const Engine::Collider2D* c : scenes.FindObjectsOfType<Engine::Collider2D>(true)) {
        if (c->IsTrigger() || !c->Enabled() || !solid.Contains(c->GameObject()->Layer())) continue;
        const Engine::ColliderShape shape = c->Shape();
        if (shape.isCircle) {
            if (!(shape.radius > 0.f)) continue;
            const Engine::Vector2 at = Engine::Vector2(c->Transform()->Position()) + shape.center;
            source.circles.push_back({at - origin, shape.radius});
            continue;
        }
        // The stage's boxes stand square; a turned one blocks its whole bounding box.
        const Engine::Bounds b = c->Bounds();
        if (!(b.size.x > 0.f) || !(b.size.y > 0.f)) continue;
        source.boxes.push_back({Engine::Vector2(b.center) - origin, Engine::Vector2(b.size), 0.f});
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

/*
 * Lists a scene's parentless objects and destroys what it owns, where GameObject is a complete
 * type.
 */
#include "Engine/Core/Scene.h"

#include "Engine/Core/GameObject.h"

namespace Engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : _objects)
        if (!o->Transform()->Parent()) roots.push_back(o.get());
    return roots;
}

}  // namespace Engine

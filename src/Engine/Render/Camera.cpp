#include "Engine/Render/Camera.h"

#include "Engine/Core/Reflect.h"
#include "Engine/Core/SceneManager.h"

namespace Engine {

Camera* Camera::main() {
    SceneManager* scenes = SceneManager::CurrentOrNull();
    if (!scenes) return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : scenes->FindObjectsOfType<Camera>()) {
        if (!camera->enabled()) continue;
        if (camera->gameObject()->CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

void Camera::Reflect(FieldVisitor& v) { Field(v, "orthographicSize", _orthographicSize); }

CANNERY_REGISTER_COMPONENT(Camera);

}  // namespace Engine

#include "Engine/Render/Camera.h"

#include "Engine/Core/Reflect.h"
#include "Engine/Core/SceneManager.h"

namespace Engine {

CANNERY_REGISTER_COMPONENT(Camera);

Camera* Camera::main() {
    SceneManager* m = SceneManager::CurrentOrNull();
    return m ? m->FindObjectOfType<Camera>() : nullptr;
}

CameraView Camera::view() const {
    CameraView v;
    v.position = transform()->position();
    v.orthographicSize = _orthographicSize;
    return v;
}

void Camera::Reflect(FieldVisitor& v) {
    Field(v, "orthographicSize", _orthographicSize);
    Field(v, "backgroundColor", _backgroundColor);
}

}  // namespace Engine

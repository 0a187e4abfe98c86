/*
 * Looks up the main camera and packs a camera's position and size into a CameraView, which does
 * the coordinate maths.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Core/Reflect.h"
#include "Engine/Core/SceneManager.h"

namespace Engine {

Camera* Camera::Main() {
    // Without a scene manager there is no camera, so callers must expect null.
    SceneManager* m = SceneManager::CurrentOrNull();
    return m ? m->Live<Camera>().First() : nullptr;
}

CameraView Camera::View() const {
    CameraView v;
    v.position = Transform()->Position();
    v.orthographicSize = _orthographicSize;
    return v;
}

void Camera::Reflect(FieldVisitor& v) {
    Field(v, "orthographicSize", _orthographicSize, Above(0));
    Field(v, "backgroundColor", _backgroundColor);
}

}  // namespace Engine

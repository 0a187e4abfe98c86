#pragma once
// The stage's orthographic camera: where it stands is its transform, how much of the world it
// shows is its orthographic size (half the view height in world units).
#include "Engine/Core/Component.h"

namespace Engine {

class Camera : public Component {
public:
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

    // The camera on an object tagged "MainCamera", else the first active camera; null if none.
    static Camera* main();

    void Reflect(FieldVisitor& v) override;

private:
    float _orthographicSize = 5.f;
};

}  // namespace Engine

#pragma once
// Orthographic camera: position from its transform; orthographicSize is half the visible
// world height. The first live camera (enabled, in an active object) is the main one.
#include "Engine/Core/Component.h"
#include "Engine/Render/CameraView.h"

namespace Engine {

class Camera : public Component {
public:
    static Camera* Main();

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size > 0.01f ? size : 0.01f; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color c) { _backgroundColor = c; }

    CameraView View() const;
    Vector2 WorldToScreenPoint(Vector3 world) const { return View().WorldToScreen(world); }
    Vector3 ScreenToWorldPoint(Vector2 screen) const { return View().ScreenToWorld(screen); }

    void Reflect(FieldVisitor& v) override;

private:
    float _orthographicSize = 8.f;
    Color _backgroundColor = Color::FromBytes(122, 196, 98);
};

}  // namespace Engine

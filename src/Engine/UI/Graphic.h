#pragma once
// Something a canvas draws: an image or a text. A graphic marked as a raycast target also
// catches taps, so they do not fall through to the joystick.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/CanvasSpace.h"

namespace Engine {

class IDrawContext;

class Graphic : public Component {
public:
    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color c) { _color = c; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }

    // A control (button, toggle) tints its graphic by its state: pressed, disabled.
    Engine::Color StateTint() const { return _stateTint; }
    void SetStateTint(Engine::Color c) { _stateTint = c; }
    Engine::Color DrawColor() const { return _color * _stateTint; }

    // `node` places the graphic; its screen rect is where to draw.
    virtual void Draw(IDrawContext& ctx, const UINode& node) = 0;

    void Reflect(FieldVisitor& v) override;

protected:
    Engine::Color _color = Color::White();
    bool _raycastTarget = true;

private:
    Engine::Color _stateTint = Color::White();
};

}  // namespace Engine

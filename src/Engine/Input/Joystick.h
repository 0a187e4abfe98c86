#pragma once
// The on-screen joystick as the game sees it: one 2D direction, zero when released. The
// touch, keyboard and gamepad feeds write it; scripted runs and tests set it directly.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace Engine {

class Joystick : public Component {
public:
    Vector2 Direction() const { return _direction; }
    float Horizontal() const { return _direction.x; }
    float Vertical() const { return _direction.y; }
    void SetScriptedDirection(Vector2 direction) { _direction = direction; }

private:
    Vector2 _direction;
};

}  // namespace Engine

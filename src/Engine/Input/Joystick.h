#pragma once
// The one movement input of the game: a floating on-screen stick (touch or mouse pressed
// anywhere on the layout puts the base under the finger, dragging sets the direction),
// the WASD/arrow keys and a gamepad's left stick, reduced to one 2D direction (+y up) that
// is zero when nothing is held. The canvas sees pointers first (priority 100), so taps on
// buttons never move the player.
#include <optional>

#include "Engine/Core/Component.h"
#include "Engine/Input/PointerEvents.h"
#include "Engine/Render/DrawContext.h"

namespace Engine {

class Joystick : public Component, public IPointerHandler, public IScreenLayer {
public:
    Joystick() = default;
    ~Joystick() override;
    Vector2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }

    // Scripted runs and bots steer through this; it wins over every device until cleared.
    void SetScriptedDirection(Vector2 direction);
    void ClearScriptedDirection() { _scripted.reset(); }

    bool Held() const { return _pointerId.has_value(); }
    Vector2 BasePosition() const { return _base; }  // logical pixels, while held
    Vector2 KnobPosition() const;

    float Radius() const { return _radius; }
    float DeadZone() const { return _deadZone; }

    // Pure mapping of a drag (logical pixels, y down) to a direction: clamped to the radius,
    // zero inside the dead zone.
    static Vector2 DragToDirection(Vector2 drag, float radius, float deadZone);

    int PointerPriority() const override { return 0; }
    bool HandlePointer(const PointerEvent& e) override;
    int ScreenOrder() const override { return 50; }
    void DrawScreen(IDrawContext& ctx) override;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    void Release();

    float _radius = 110.f;   // logical pixels
    float _deadZone = .15f;  // fraction of the radius
    std::optional<int> _pointerId;
    std::optional<Vector2> _scripted;
    Vector2 _base, _drag;
};

}  // namespace Engine

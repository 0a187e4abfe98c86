/*
 * Tracks one pointer from press to release and turns its offset from the press point into a
 * direction, with other sources filling in when no pointer is held. HandlePointer writes the
 * pointer id, base and drag that Direction, KnobPosition and DrawScreen read. OnEnable registers
 * with the router and the screen layers; OnDisable and the destructor undo both.
 */
#include "Engine/Input/Joystick.h"

#include "Engine/Core/Reflect.h"
#include "Engine/Input/InputDevices.h"

namespace Engine {

Vector2 Joystick::DragToDirection(Vector2 drag, float radius, float deadZone) {
    if (radius <= 0.f) return {};
    Vector2 v{drag.x / radius, -drag.y / radius};  // screen y down, game y up
    float m = v.Magnitude();
    if (m < deadZone) return {};
    return m > 1.f ? v / m : v;
}

Vector2 Joystick::Direction() const {
    // The order is the precedence. A held pointer returns here even inside its dead zone, so a
    // resting finger gives zero instead of letting the pad or keys through.
    if (_scripted) return *_scripted;
    if (_pointerId) return DragToDirection(_drag, _radius, _deadZone);
    Vector2 pad = InputDevices::GamepadStick();
    if (pad.Magnitude() >= _deadZone) return pad;
    return InputDevices::KeyboardDirection();
}

void Joystick::SetScriptedDirection(Vector2 direction) { _scripted = Vector2::ClampMagnitude(direction, 1.f); }

Vector2 Joystick::KnobPosition() const { return _base + Vector2::ClampMagnitude(_drag, _radius); }

bool Joystick::HandlePointer(const PointerEvent& e) {
    switch (e.phase) {
        case PointerPhase::Down:
            // One pointer at a time: a second finger is refused, which leaves it free for another
            // handler.
            if (_pointerId || !IsActiveAndEnabled()) return false;
            _pointerId = e.pointerId;
            _base = e.position;
            _drag = {};
            return true;
        case PointerPhase::Move:
            if (!_pointerId || *_pointerId != e.pointerId) return false;
            _drag = e.position - _base;
            return true;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (!_pointerId || *_pointerId != e.pointerId) return false;
            Release();
            return true;
    }
    return false;
}

void Joystick::Release() {
    _pointerId.reset();
    _drag = {};
}

void Joystick::DrawScreen(IDrawContext& ctx) {
    if (!_pointerId) return;
    const Vector2 knob = KnobPosition();
    const float knobR = _radius * .48f;
    if (ctx.HasSprite("joystick_base")) {
        ctx.DrawSprite("joystick_base", {_base.x - _radius, _base.y - _radius, _radius * 2, _radius * 2});
    } else {
        ctx.FillCircle(_base, _radius, Color{1, 1, 1, .25f});
    }
    if (ctx.HasSprite("joystick_knob")) {
        ctx.DrawSprite("joystick_knob", {knob.x - knobR, knob.y - knobR, knobR * 2, knobR * 2}, Color{1, 1, 1, .9f});
    } else {
        ctx.FillCircle(knob, knobR, Color{1, 1, 1, .8f});
    }
}

Joystick::~Joystick() {
    PointerRouter::Remove(this);
    ScreenLayers::Remove(this);
}

void Joystick::OnEnable() {
    PointerRouter::Add(this);
    ScreenLayers::Add(this);
}

void Joystick::OnDisable() {
    // Forgets the held pointer, since its Up will not arrive once the router entry is gone.
    Release();
    PointerRouter::Remove(this);
    ScreenLayers::Remove(this);
}

void Joystick::Reflect(FieldVisitor& v) {
    Field(v, "radius", _radius);
    Field(v, "deadZone", _deadZone);
}

}  // namespace Engine

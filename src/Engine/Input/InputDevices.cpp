/*
 * Stores movement keys and stick in a per-world state made on first use, so input set in one world
 * is not seen in another.
 */
#include "Engine/Input/InputDevices.h"

#include "Engine/Core/World.h"

namespace Engine {

namespace {
struct DeviceState {
    bool keys[4] = {false, false, false, false};
    Vector2 stick;
};
DeviceState& State() { return World::Current().State<DeviceState>(); }
}  // namespace

void InputDevices::SetKey(MoveKey key, bool down) { State().keys[static_cast<int>(key)] = down; }
bool InputDevices::IsDown(MoveKey key) { return State().keys[static_cast<int>(key)]; }

Vector2 InputDevices::KeyboardDirection() {
    const auto& k = State().keys;
    // Indices follow MoveKey: Up 0, Down 1, Left 2, Right 3. Opposite keys cancel, and Up with
    // Right gives (1, 1), normalised to about (0.71, 0.71).
    Vector2 d{(k[3] ? 1.f : 0.f) - (k[2] ? 1.f : 0.f), (k[0] ? 1.f : 0.f) - (k[1] ? 1.f : 0.f)};
    return d.Normalized();
}

void InputDevices::SetGamepadStick(Vector2 stick) { State().stick = Vector2::ClampMagnitude(stick, 1.f); }
Vector2 InputDevices::GamepadStick() { return State().stick; }
void InputDevices::Reset() { State() = DeviceState{}; }

}  // namespace Engine

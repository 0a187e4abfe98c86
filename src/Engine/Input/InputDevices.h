#pragma once
// Keyboard and gamepad state as the platform layer reports it, reduced to what the game
// reads: the movement keys and one analog stick. The window writes it; Joystick reads it.
// Each world keeps its own (see World).
#include "Engine/Core/Math.h"

namespace Engine {

enum class MoveKey { Up, Down, Left, Right };

class InputDevices {
public:
    static void SetKey(MoveKey key, bool down);
    static bool IsDown(MoveKey key);
    // The movement keys as one direction; diagonals are normalised so they are not faster.
    static Vector2 KeyboardDirection();
    // Left stick of the active game controller, -1..1 each axis, +y up.
    static void SetGamepadStick(Vector2 stick);
    static Vector2 GamepadStick();
    // All keys up, stick centred (focus lost, tests).
    static void Reset();
};

}  // namespace Engine

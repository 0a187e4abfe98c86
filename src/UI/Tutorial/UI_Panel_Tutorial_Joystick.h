#pragma once
// The joystick hint: a finger that shows how to steer. Its animation starts when it is first
// shown, and it goes once the player has steered.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

namespace Engine {
class Animator;
class Joystick;
}  // namespace Engine

class UI_Panel_Tutorial_Joystick : public Engine::Component {
public:
    Engine::Animator* Animator() const { return animator.Get(); }

    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Joystick> _joystick;
};

/*
 * Triggers the hint's animation in Start, then watches the joystick each frame and switches its
 * own object off at the first movement.
 */
#include "UI/Tutorial/UI_Panel_Tutorial_Joystick.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Input/Joystick.h"

void UI_Panel_Tutorial_Joystick::Start() {
    animator = GetComponentInChildren<Engine::Animator>();
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Start");
    _joystick = GameObject()->SceneManager()->FindObjectOfType<Engine::Joystick>(true);
}

void UI_Panel_Tutorial_Joystick::Update() {
    // Any deflection counts, however small. Without a joystick the hint stays until something else
    // hides it.
    const Engine::Joystick* joystick = _joystick.Get();
    if (joystick && joystick->Direction().SqrMagnitude() > 0.f) GameObject()->SetActive(false);
}

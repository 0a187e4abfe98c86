/*
 * Switches a work visual and an animator's "IsWork" flag together, so the two agree after each
 * change; either may be unset.
 */
#include "UI/Blender.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

void Blender::SetWork(bool isWork) {
    // Repeating the stored state touches neither the visual nor the animator.
    if (isWork == _isWork) return;
    _isWork = isWork;
    if (workViusual) workViusual->GameObject()->SetActive(isWork);
    if (animator) animator->SetBool("IsWork", isWork);
}

void Blender::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_isWork", _isWork);
    Engine::Field(v, "workViusual", workViusual);
    Engine::Field(v, "animator", animator);
}

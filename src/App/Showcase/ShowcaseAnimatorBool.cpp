/*
 * Start hands the parameter name and value held in the fields to the Animator on the same object,
 * once; without an Animator it logs a warning and changes nothing.
 */
#include "App/Showcase/ShowcaseAnimatorBool.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Reflect.h"

namespace App {

using namespace Engine;

void ShowcaseAnimatorBool::Reflect(FieldVisitor& v) {
    Field(v, "parameter", _parameter);
    Field(v, "value", _value);
}

void ShowcaseAnimatorBool::Start() {
    if (auto* animator = GetComponent<Animator>())
        animator->SetBool(_parameter, _value);
    else
        Log::Warning("ShowcaseAnimatorBool on '" + GameObject()->Name() + "' has no Animator");
}

}  // namespace App

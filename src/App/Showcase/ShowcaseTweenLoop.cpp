#include "App/Showcase/ShowcaseTweenLoop.h"

#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tween.h"

namespace App {

using namespace Engine;

void ShowcaseTweenLoop::Reflect(FieldVisitor& v) {
    Field(v, "scaleTo", _scaleTo);
    Field(v, "duration", _duration);
}

void ShowcaseTweenLoop::Start() {
    _baseScale = Transform()->LocalScale();
    NextLeg();
}

void ShowcaseTweenLoop::OnDestroy() { Tween::Kill(Transform()); }

void ShowcaseTweenLoop::NextLeg() {
    _out = !_out;
    Vector3 to = _out ? _baseScale * _scaleTo : _baseScale;
    // A tween ends silently with its object, so the callback never outlives this component.
    Tween::Scale(Transform(), to, _duration).SetEase(Ease::OutBack).OnComplete([this] { NextLeg(); });
}

}  // namespace App

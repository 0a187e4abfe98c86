/*
 * Start builds a shake of the object's transform from the settings and keeps the handle, which
 * OnDestroy uses to kill it.
 */
#include "App/Showcase/ShowcaseShake.h"

#include "Engine/Core/Reflect.h"

namespace App {

using namespace Engine;

void ShowcaseShake::Reflect(FieldVisitor& v) {
    Field(v, "duration", _settings.duration);
    Field(v, "strength", _settings.strength);
    Field(v, "vibrato", _settings.vibrato);
    Field(v, "randomness", _settings.randomness);
    Field(v, "rotationStrength", _settings.rotationStrength);
}

void ShowcaseShake::Start() {
    // Not a reflected field, so it is set here, before the settings go to the tween.
    _settings.loop = true;
    _shake = Tween::Shake(Transform(), _settings);
    _shake.Play();
}

void ShowcaseShake::OnDestroy() { _shake.Kill(); }

}  // namespace App

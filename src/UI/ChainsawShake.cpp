/*
 * Awake records the object's local pose and builds one looping shake, left paused. Enabling the
 * component plays that shake; disabling pauses it and puts the pose back, so the same handle
 * serves until it is killed on destroy.
 */
#include "UI/ChainsawShake.h"

#include "Engine/Core/Transform.h"

void ChainsawShake::Awake() {
    originalPosition = Transform()->LocalPosition();
    originalRotation = Transform()->LocalRotation();
    Engine::ShakeSettings settings;
    // Copied once here: changing the fields after Awake does not reach the shake already built.
    settings.duration = shakeDuration;
    settings.strength = shakeStrength;
    settings.vibrato = shakeVibrato;
    settings.randomness = shakeRandomness;
    settings.rotationStrength = rotationShakeStrength;
    settings.fadeOut = true;
    settings.loop = true;
    shakeSequence = Engine::Tween::Shake(Transform(), settings);
    shakeSequence.Pause();
}

void ChainsawShake::StartShaking() {
    if (shakeSequence.IsActive() && !shakeSequence.IsPlaying()) shakeSequence.Play();
}

void ChainsawShake::StopShaking() {
    // When nothing is playing the pose is left alone, so a second stop does not move the object.
    if (!shakeSequence.IsPlaying()) return;
    shakeSequence.Pause();
    // Pausing comes first, and the pose is then set by hand, since a pause alone leaves the last
    // offset in place.
    Transform()->SetLocalPosition(originalPosition);
    Transform()->SetLocalRotation(originalRotation);
}

void ChainsawShake::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "shakeDuration", shakeDuration);
    Engine::Field(v, "shakeStrength", shakeStrength);
    Engine::Field(v, "shakeVibrato", shakeVibrato);
    Engine::Field(v, "shakeRandomness", shakeRandomness);
    Engine::Field(v, "rotationShakeStrength", rotationShakeStrength);
}

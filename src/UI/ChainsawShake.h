#pragma once
// Keeps its object shaking while it is shown (a running saw, a working machine) and puts it
// back exactly where it was when hidden.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Tween/Tween.h"

class ChainsawShake : public Engine::Component {
public:
    float shakeDuration = 0.5f;
    float shakeStrength = 0.1f;
    int shakeVibrato = 10;
    float shakeRandomness = 90.f;       // degrees each shake direction may stray
    float rotationShakeStrength = 5.f;  // degrees about z

    void StartShaking();
    void StopShaking();
    bool IsShaking() const { return shakeSequence.IsPlaying(); }

    void Awake() override;
    void OnEnable() override { StartShaking(); }
    void OnDisable() override { StopShaking(); }
    void OnDestroy() override { shakeSequence.Kill(); }
    void Reflect(Engine::FieldVisitor& v) override;

private:
    Engine::Vector3 originalPosition{};
    Engine::Quaternion originalRotation{};
    Engine::ShakeHandle shakeSequence;
};

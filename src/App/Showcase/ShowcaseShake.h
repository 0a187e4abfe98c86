#pragma once
// A shake that loops for as long as the object lives, started playing on Start.
#include "Engine/Core/Component.h"
#include "Engine/Tween/Tween.h"

namespace App {

class ShowcaseShake : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    Engine::ShakeSettings _settings{.duration = 1.f, .strength = .12f, .vibrato = 12, .rotationStrength = 8.f};
    Engine::ShakeHandle _shake;
};

}  // namespace App

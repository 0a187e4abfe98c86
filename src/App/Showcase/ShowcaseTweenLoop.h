#pragma once
// Breathes its object's scale up and back down forever: an out-back tween to `scaleTo` times
// the starting scale, then back, each leg `duration` seconds on the game clock.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace App {

class ShowcaseTweenLoop : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    void NextLeg();

    float _scaleTo = 1.25f;
    float _duration = .6f;
    Engine::Vector3 _baseScale{1.f, 1.f, 1.f};
    bool _out = false;  // the leg now playing grows the object
};

}  // namespace App

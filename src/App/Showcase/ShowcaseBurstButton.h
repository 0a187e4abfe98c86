#pragma once
// Wires the button on its object: each click bursts a particle effect at a world point and
// plays an effect clip through the run's sound player (silent when there is none).
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace App {

class ShowcaseBurstButton : public Engine::Component {
public:
    const std::string& Effect() const { return _effect; }
    int SoundIndex() const { return _soundIndex; }
    Engine::Vector3 WorldPoint() const { return _worldPoint; }
    void Burst();

    void Start() override;
    void OnDestroy() override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    std::string _effect = "coin_burst";  // a name of particles.json
    Engine::Vector3 _worldPoint;
    int _soundIndex = 17;  // an index of sounds.json
    bool _wired = false;
};

}  // namespace App

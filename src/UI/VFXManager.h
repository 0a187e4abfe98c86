#pragma once
// Plays the one-shot effects of the stage. Effects by index in particleSystems:
//   0 a building has finished growing in   1 a monster of material A dies
//   2 a monster of material B dies         3 a monster is hit
//   4 a monster of any other material dies
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Reflect.h"
#include "Modules/DesignPatterns/Singletons/PlacedSingleton.h"

namespace Engine {
class GameObject;
class ParticleSystem;
}

class VFXManager : public Modules::DesignPatterns::Singletons::PlacedSingleton<VFXManager> {
public:
    // How long an effect instance lives, whatever its own length.
    static constexpr float EffectLifetime = 2.f;

    std::vector<const Engine::Prefab*> particleSystems;
    // Raised with every effect asked for (its template and where), before it plays: what the
    // stage shows and when can be watched without looking for particles.
    Engine::Event<const Engine::Prefab*, Engine::Vector3> OnEffectRequested;

    // Plays an instance of `particleSystem` at `spawnPosition` with no rotation and puts it
    // away two seconds later. Instances are kept and played again by later effects of the same
    // template (monsters are hit and die all the time; making and destroying an instance each
    // time allocated in every such frame). Returns the instance (null for no template).
    Engine::GameObject* PlayEfx(Engine::Vector3 spawnPosition, const Engine::Prefab* particleSystem);

    void Update() override;

    // The template at `index`, or null when content has none there.
    const Engine::Prefab* Effect(int index) const {
        return index >= 0 && static_cast<size_t>(index) < particleSystems.size()
                   ? particleSystems[static_cast<size_t>(index)]
                   : nullptr;
    }

    void Reflect(Engine::FieldVisitor& v) override;

private:
    struct KeptEffect {
        Engine::Ref<Engine::GameObject> object;
        const Engine::Prefab* from = nullptr;
        std::vector<Engine::Ref<Engine::ParticleSystem>> systems;
        double putAwayAt = 0.0;
        bool playing = false;
    };
    std::vector<KeptEffect> _instances;
};

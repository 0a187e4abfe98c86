#pragma once
// Plays the one-shot effects of the stage. Effects by index in particleSystems:
//   0 a building has finished growing in   1 a monster of material A dies
//   2 a monster of material B dies         3 a monster is hit
//   4 a monster of any other material dies
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Reflect.h"
#include "Modules/DesignPatterns/Singletons/PlacedSingleton.h"

namespace Engine {
class GameObject;
}

class VFXManager : public Modules::DesignPatterns::Singletons::PlacedSingleton<VFXManager> {
public:
    // How long an effect instance lives, whatever its own length.
    static constexpr float EffectLifetime = 2.f;

    std::vector<const Engine::Prefab*> particleSystems;

    // Makes an instance of `particleSystem` at `spawnPosition` with no rotation and removes it
    // two seconds later. Returns the instance (null for no template).
    Engine::GameObject* PlayEfx(Engine::Vector3 spawnPosition, const Engine::Prefab* particleSystem);

    // The template at `index`, or null when content has none there.
    const Engine::Prefab* Effect(int index) const {
        return index >= 0 && static_cast<size_t>(index) < particleSystems.size()
                   ? particleSystems[static_cast<size_t>(index)]
                   : nullptr;
    }

    void Reflect(Engine::FieldVisitor& v) override;
};

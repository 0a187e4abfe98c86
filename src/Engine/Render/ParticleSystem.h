#pragma once
// A one-shot burst of particles from an effect of the particle catalog, emitted at the
// object's position when it plays. Particles live in world space, so moving the object
// afterwards does not drag them. They advance in the frame's advance phase (see
// ParticleSimulation), headless runs included, so timings match with and without a window.
#include <random>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/EngineSystem.h"
#include "Engine/Render/WorldDrawable.h"

namespace Engine {

struct ParticleEffectDef;

class ParticleSystem : public Component, public IWorldDrawable {
public:
    // A new object at `position` that plays `effect` once and destroys itself when done.
    static Engine::GameObject* Spawn(const std::string& effect, Vector3 position);

    const std::string& Effect() const { return _effect; }
    void SetEffect(std::string name) { _effect = std::move(name); }
    void SetDestroyWhenDone(bool d) { _destroyWhenDone = d; }
    bool IsPlaying() const { return _playing; }
    size_t AliveCount() const { return _particles.size(); }

    void Play();
    void Stop();
    // One step of simulation; ParticleSimulation calls this for every system.
    void Advance(float dt);

    Engine::SortKey SortKey() const override;
    void DrawWorld(const CameraView& view, IDrawContext& ctx) override;
    void Start() override;
    void Reflect(FieldVisitor& v) override;
    void CheckContentNames(const Catalogs& catalogs, std::vector<std::string>& problems) const override;

private:
    struct Particle {
        Vector2 position, velocity;
        float age = 0.f, lifetime = 1.f, rotation = 0.f, spin = 0.f;
    };
    const ParticleEffectDef* Def() const;

    std::string _effect;
    bool _playOnAwake = true;
    bool _destroyWhenDone = true;
    bool _playing = false;
    bool _played = false;
    std::vector<Particle> _particles;
    std::mt19937 _rng{7u};  // cosmetic only: never draws from the game's seeded generator
};

// The frame-loop system that advances every live particle system of its world in the advance
// phase.
class ParticleSimulation : public EngineSystem {
public:
    void OnAdvance(float dt) override;
    // Each burst of the world gets the next seed, so runs look the same every time.
    unsigned NextSeed() { return _nextSeed++; }

private:
    unsigned _nextSeed = 1;
};

}  // namespace Engine

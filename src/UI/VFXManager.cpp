/*
 * Plays particle effects from a pool of instances that grows on demand. PlayEfx takes a put-away
 * instance of the wanted template or makes a new one, and stamps it with the time its showing
 * ends. Update puts away the instances whose time has come, which frees them for the next request.
 */
#include "UI/VFXManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/ParticleSystem.h"

Engine::GameObject* VFXManager::PlayEfx(Engine::Vector3 spawnPosition, const Engine::Prefab* particleSystem) {
    if (!particleSystem) {
        Engine::Log::Warning("VFXManager: no effect template to play");
        return nullptr;
    }
    // Listeners hear of the request before an instance is found or made, so they are told even
    // when making one fails.
    OnEffectRequested.Invoke(particleSystem, spawnPosition);
    const double putAwayAt = Engine::Time::Now() + EffectLifetime;
    // A put-away instance of the same template plays again from its own start.
    for (KeptEffect& kept : _instances) {
        Engine::GameObject* go = kept.object.Get();
        // Templates are matched by address. An entry whose object is gone can linger until Update
        // sweeps the list, so it is passed over here.
        if (kept.playing || kept.from != particleSystem || !go || go->IsDestroyRequested()) continue;
        go->Transform()->SetPosition(spawnPosition);
        go->Transform()->SetRotation(Engine::Quaternion::Identity());
        go->SetActive(true);
        for (const auto& system : kept.systems)
            if (Engine::ParticleSystem* ps = system.Get()) ps->Play();
        kept.playing = true;
        kept.putAwayAt = putAwayAt;
        return go;
    }
    Engine::GameObject* instance =
        GameObject()->SceneManager()->Instantiate(*particleSystem, spawnPosition, Engine::Quaternion::Identity());
    if (!instance) return nullptr;
    KeptEffect made;
    made.object = instance;
    made.from = particleSystem;
    // The instance is put away here, not destroyed by its bursts when they end.
    for (Engine::ParticleSystem* ps : instance->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        ps->SetDestroyWhenDone(false);
        // The systems are remembered with the instance, so replaying and stopping it need no new
        // search through its children.
        made.systems.emplace_back(ps);
    }
    made.playing = true;
    made.putAwayAt = putAwayAt;
    _instances.push_back(std::move(made));
    return instance;
}

void VFXManager::Update() {
    const double now = Engine::Time::Now();
    for (KeptEffect& kept : _instances) {
        // If EffectLifetime were 3, an effect played at 10 would be put away by the first Update
        // at 13 or later.
        if (!kept.playing || now < kept.putAwayAt) continue;
        kept.playing = false;
        if (Engine::GameObject* go = kept.object.Get()) {
            for (const auto& system : kept.systems)
                if (Engine::ParticleSystem* ps = system.Get()) ps->Stop();
            go->SetActive(false);
        }
    }
    // Instances someone else destroyed are forgotten.
    std::erase_if(_instances, [](const KeptEffect& kept) { return !kept.object; });
}

void VFXManager::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "particleSystems", particleSystems); }

#include "UI/VFXManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Routines/Routine.h"

namespace {
Engine::Routine DestroyLater(Engine::Ref<Engine::GameObject> instance, float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    // The scene may have gone (and taken the instance with it) in the meantime.
    if (Engine::GameObject* go = instance.Get()) go->SceneManager()->Destroy(go);
}
}  // namespace

Engine::GameObject* VFXManager::PlayEfx(Engine::Vector3 spawnPosition, const Engine::Prefab* particleSystem) {
    if (!particleSystem) {
        Engine::Log::Warning("VFXManager: no effect template to play");
        return nullptr;
    }
    // An effect plays from its own start; the instance only has to be placed and cleared away.
    Engine::GameObject* instance =
        GameObject()->SceneManager()->Instantiate(*particleSystem, spawnPosition, Engine::Quaternion::Identity());
    if (instance) StartCoroutine(DestroyLater(Engine::Ref<Engine::GameObject>(instance), EffectLifetime));
    return instance;
}

void VFXManager::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "particleSystems", particleSystems); }

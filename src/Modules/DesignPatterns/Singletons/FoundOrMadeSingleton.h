#pragma once
// The shared core of SingletonMono and SceneSingleton: Instance() finds the component in the
// loaded scene or makes a scene object named after T for it, and a second copy removes its
// own scene object when it wakes, so the first one always stays. `SurvivesSceneLoads` says
// whether the scene object outlives its scene.
#include <mutex>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/TypeName.h"

namespace Modules::DesignPatterns::Singletons {

template <class T, bool SurvivesSceneLoads>
class FoundOrMadeSingleton : public Engine::Component {
public:
    static T* Instance() {
        // A destroyed component reads as unset through the Ref.
        if (T* live = _instance.Get()) return live;
        std::lock_guard<std::mutex> guard(_lock);
        if (T* live = _instance.Get()) return live;
        auto& scenes = Engine::SceneManager::Current();
        if (T* found = scenes.FindObjectOfType<T>()) {
            _instance = found;
            return found;
        }
        Engine::GameObject* host = scenes.CreateGameObject(Engine::SimpleTypeName<T>());
        T* created = host->AddComponent<T>();  // wakes at once unless a construction scope is open
        _instance = created;
        if constexpr (SurvivesSceneLoads) scenes.DontDestroyOnLoad(host);
        return created;
    }

protected:
    // The instance already in place, if any; never finds or makes one (safe from Awake, which
    // may run inside Instance() while it makes the first).
    static T* Existing() { return _instance.Get(); }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!_instance) {
            _instance = self;
            if constexpr (SurvivesSceneLoads) GameObject()->SceneManager()->DontDestroyOnLoad(GameObject());
            return;
        }
        if (_instance.Get() != self) GameObject()->SceneManager()->Destroy(GameObject());
    }

private:
    static inline Engine::Ref<T> _instance;
    static inline std::mutex _lock;
};

}  // namespace Modules::DesignPatterns::Singletons

#pragma once
// Singleton base for managers that belong to one scene: found or created like
// SingletonMono, but the scene object goes away with its scene and the next scene's
// Instance() finds or makes a fresh one.
#include <mutex>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/TypeName.h"

namespace Modules::DesignPatterns::Singletons {

template <class T>
class SceneSingleton : public Engine::Component {
public:
    static T* Instance() {
        if (T* live = _instance.get()) return live;
        std::lock_guard<std::mutex> guard(_lock);
        if (T* live = _instance.get()) return live;
        auto& scenes = Engine::SceneManager::Current();
        if (T* found = scenes.FindObjectOfType<T>()) {
            _instance = found;
            return found;
        }
        Engine::GameObject* host = scenes.CreateGameObject(Engine::SimpleTypeName<T>());
        T* created = host->AddComponent<T>();
        _instance = created;
        return created;
    }

protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!_instance) {
            _instance = self;
            return;
        }
        if (_instance.get() != self) gameObject()->sceneManager()->Destroy(gameObject());
    }

private:
    static inline Engine::Ref<T> _instance;
    static inline std::mutex _lock;
};

}  // namespace Modules::DesignPatterns::Singletons

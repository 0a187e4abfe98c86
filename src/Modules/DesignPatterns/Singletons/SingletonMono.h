#pragma once
// Singleton base for scene managers that live for the whole run (GameManager, DataManager,
// UIManager, CoroutineManager):
//
//   class GameManager : public SingletonMono<GameManager> {
//   protected:
//       void Awake() override { SingletonMono::Awake(); ... }
//   };
//
// Instance() finds the component in the loaded scene or makes a scene object named after T
// for it; either way it survives scene changes. A second copy that arrives with a later
// scene removes its own scene object when it wakes: the first one always stays.
#include <mutex>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/TypeName.h"

namespace Modules::DesignPatterns::Singletons {

template <class T>
class SingletonMono : public Engine::Component {
public:
    static T* Instance() {
        // A destroyed component reads as unset through the Ref.
        if (T* live = _instance.get()) return live;
        std::lock_guard<std::mutex> guard(_lock);
        if (T* live = _instance.get()) return live;
        auto& scenes = Engine::SceneManager::Current();
        if (T* found = scenes.FindObjectOfType<T>()) {
            _instance = found;
            return found;
        }
        Engine::GameObject* host = scenes.CreateGameObject(Engine::SimpleTypeName<T>());
        T* created = host->AddComponent<T>();  // wakes at once unless a construction scope is open
        _instance = created;
        scenes.DontDestroyOnLoad(host);
        return created;
    }

protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!_instance) {
            _instance = self;
            gameObject()->sceneManager()->DontDestroyOnLoad(gameObject());
            return;
        }
        if (_instance.get() != self) gameObject()->sceneManager()->Destroy(gameObject());
    }

private:
    static inline Engine::Ref<T> _instance;
    static inline std::mutex _lock;
};

}  // namespace Modules::DesignPatterns::Singletons

#pragma once
// Scene-component singleton: the first instance that wakes registers itself and survives
// scene changes; asking before any exists creates a scene object named after T.
#include <string>
#include <typeinfo>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/SceneManager.h"

namespace Modules::DesignPatterns::Singletons {

template <class T>
class SingletonMono : public Engine::Component {
public:
    static T* Instance() {
        if (s_instance) return s_instance;
        if (auto* found = Engine::FindObjectOfType<T>(true)) {
            s_instance = found;
            return s_instance;
        }
        Engine::GameObject* go = Engine::SceneManager::Current().CreateGameObject(Engine::ReflectTypeName(typeid(T)));
        T* created = go->AddComponent<T>();
        s_instance = created;
        return s_instance;
    }
    ~SingletonMono() override {
        if (s_instance == static_cast<Component*>(this)) s_instance = nullptr;
    }

protected:
    void Awake() override {
        if (!s_instance) s_instance = static_cast<T*>(this);
        if (gameObject()->transform()->parent() == nullptr) Engine::DontDestroyOnLoad(gameObject());
    }

private:
    static inline T* s_instance = nullptr;
};

}  // namespace Modules::DesignPatterns::Singletons

#pragma once
// Singleton base for components the level author places in the scene (MusicManager,
// VFXManager, TutorialMoudle). Nothing is ever created: Instance() is null until the placed
// component wakes and again once it is destroyed. Callers check before use.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneManager.h"

namespace Modules::DesignPatterns::Singletons {

template <class T>
class PlacedSingleton : public Engine::Component {
public:
    static T* Instance() { return instance.Get(); }

protected:
    void Awake() override {
        if (instance) {
            GameObject()->SceneManager()->Destroy(GameObject());
            return;
        }
        instance = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }

private:
    static inline Engine::Ref<T> instance;
};

}  // namespace Modules::DesignPatterns::Singletons

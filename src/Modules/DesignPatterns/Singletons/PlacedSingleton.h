#pragma once
// Singleton of a component placed in the scene; empty until one has woken.
#include "Engine/Core/Component.h"

namespace Modules::DesignPatterns::Singletons {

template <class T>
class PlacedSingleton : public Engine::Component {
public:
    static T* Instance() { return s_instance; }
    ~PlacedSingleton() override {
        if (s_instance == static_cast<Component*>(this)) s_instance = nullptr;
    }

protected:
    void Awake() override {
        if (!s_instance) s_instance = static_cast<T*>(this);
    }

private:
    static inline T* s_instance = nullptr;
};

}  // namespace Modules::DesignPatterns::Singletons

#pragma once
// A named node of the scene: a transform, a list of components, a layer and a tag.
// Objects are owned by their Scene; everything else holds plain or Ref<> pointers.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"

namespace Engine {

class Scene;
class SceneManager;

class GameObject : public Object {
public:
    GameObject(std::string name, Scene* scene, SceneManager* manager);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    Engine::Transform* Transform() { return &_transform; }
    const Engine::Transform* Transform() const { return &_transform; }
    Engine::Scene* Scene() const { return _scene; }
    Engine::SceneManager* SceneManager() const { return _manager; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    // Adds a component made elsewhere (the content loader's factories use this).
    Component* AddComponent(std::unique_ptr<Component> component) { return AttachComponent(std::move(component)); }

    // Lookups work for any base class or interface the component implements.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (!c->IsDestroyRequested())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // The same into a list the caller keeps (emptied first), so a lookup made every frame
    // allocates only while the list grows.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        for (const auto& c : _components)
            if (!c->IsDestroyRequested())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // Depth-first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Engine::Transform* child : _transform.Children())
            if (T* t = child->GameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachComponentInChildren<T>([&out](T* t) { out.push_back(t); }, includeInactive);
        return out;
    }
    // The same walk without building a list: for what runs every frame.
    template <class T, class Visit>
    void ForEachComponentInChildren(Visit&& visit, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : _components)
            if (!c->IsDestroyRequested())
                if (auto* t = dynamic_cast<T*>(c.get())) visit(t);
        for (Engine::Transform* child : _transform.Children())
            child->GameObject()->template ForEachComponentInChildren<T>(visit, includeInactive);
    }
    // This object first, then up the parent chain.
    template <class T>
    T* GetComponentInParent() const {
        for (const Engine::Transform* t = &_transform; t; t = t->Parent())
            if (T* c = t->GameObject()->template GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Internal: called by Transform after a re-parent may have flipped activeInHierarchy.
    void OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy);

private:
    friend class SceneManager;
    friend class Scene;
    Component* AttachComponent(std::unique_ptr<Component> component);
    std::string _name;
    Engine::Scene* _scene;
    Engine::SceneManager* _manager;
    Engine::Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace Engine

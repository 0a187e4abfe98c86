/*
 * Works out whether an object is active from its own flag and those of its ancestors, and tells
 * the SceneManager only when that combined result changes.
 */
#include "Engine/Core/GameObject.h"

#include "Engine/Core/SceneManager.h"

namespace Engine {

GameObject::GameObject(std::string name, Engine::Scene* scene, Engine::SceneManager* manager)
    : _name(std::move(name)), _scene(scene), _manager(manager), _transform(this) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const Engine::Transform* t = &_transform; t; t = t->Parent())
        if (!t->GameObject()->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    // Sampled before the flag changes; under an inactive parent both samples are false and nothing
    // is reported.
    bool was = ActiveInHierarchy();
    _activeSelf = value;
    OnHierarchyActiveMaybeChanged(was);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy) {
    bool now = ActiveInHierarchy();
    if (now != wasActiveInHierarchy) _manager->OnObjectActivationChanged(this, now);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set before the manager is told, so the component can already reach its object.
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    _manager->OnComponentAdded(raw);
    return raw;
}

}  // namespace Engine

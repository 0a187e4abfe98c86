#include "Engine/Core/GameObject.h"

#include "Engine/Core/SceneManager.h"

namespace Engine {

GameObject::GameObject(std::string name, Scene* scene, SceneManager* manager)
    : _name(std::move(name)), _scene(scene), _manager(manager), _transform(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->parent())
        if (!t->gameObject()->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    bool was = activeInHierarchy();
    _activeSelf = value;
    OnHierarchyActiveMaybeChanged(was);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy) {
    bool now = activeInHierarchy();
    if (now != wasActiveInHierarchy) _manager->OnObjectActivationChanged(this, now);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    _manager->OnComponentAdded(raw);
    return raw;
}

}  // namespace Engine

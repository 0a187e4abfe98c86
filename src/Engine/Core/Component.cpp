#include "Engine/Core/Component.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/TypeName.h"

namespace Engine {

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy() && !IsDestroyRequested();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (_gameObject) _gameObject->sceneManager()->SetComponentActive(this, isActiveAndEnabled());
}

std::string Component::TypeName() const { return DemangledSimpleName(typeid(*this)); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    return _gameObject->sceneManager()->routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { _gameObject->sceneManager()->routines().Stop(handle); }

void Component::StopAllCoroutines() { _gameObject->sceneManager()->routines().StopAll(this); }

}  // namespace Engine

/*
 * Links a component to the scene manager of its owning object, which is told of changes in its
 * active state and of unused update phases, and runs its routines. Without an owner, the enabled
 * flag can still be changed and the base update phases do nothing.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/TypeName.h"

namespace Engine {

Transform* Component::Transform() const { return _gameObject ? _gameObject->Transform() : nullptr; }

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy() && !IsDestroyRequested();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // Passes the combined state, not the bare flag: enabling a component on an inactive object
    // still sends false.
    if (_gameObject) _gameObject->SceneManager()->SetComponentActive(this, IsActiveAndEnabled());
}

void Component::FixedUpdate() {
    if (_gameObject) _gameObject->SceneManager()->OnPhaseUnused(this, SceneManager::Phase::FixedUpdate);
}
void Component::Update() {
    if (_gameObject) _gameObject->SceneManager()->OnPhaseUnused(this, SceneManager::Phase::Update);
}
void Component::LateUpdate() {
    if (_gameObject) _gameObject->SceneManager()->OnPhaseUnused(this, SceneManager::Phase::LateUpdate);
}

std::string Component::TypeName() const { return DemangledSimpleName(typeid(*this)); }

// Needs an owner, as do both stop calls below: _gameObject is still null in a component's
// constructor.
RoutineHandle Component::StartCoroutine(Routine routine) {
    return _gameObject->SceneManager()->Routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { _gameObject->SceneManager()->Routines().Stop(handle); }

void Component::StopAllCoroutines() { _gameObject->SceneManager()->Routines().StopAll(this); }

}  // namespace Engine

#pragma once
// Base class of every scene component. The scene drives the lifecycle callbacks in the order
// the frame loop documents; game components override the ones they need.
#include <string>
#include <vector>

#include "Engine/Core/Object.h"

namespace Engine {

class GameObject;
class Transform;
class Catalogs;
class Collider2D;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    Engine::GameObject* GameObject() const { return _gameObject; }
    Engine::Transform* Transform() const;

    // A component can be switched off on its own; it then gets no Update/FixedUpdate/LateUpdate.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Lookups relative to the owning object, forwarded for convenience.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines run on this component: they stop when it is disabled or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // The scene's type name for this component (content and debug output use it).
    virtual std::string TypeName() const;
    // Lists the fields that content may set (see Engine/Core/Reflect.h).
    virtual void Reflect(class FieldVisitor& /*v*/) {}
    // After content has set its fields: names that point at nothing in the catalogs of the
    // content set being checked (a sprite missing from its sprites), one line each,
    // "<field>: expected ..., got ...". The content check reports them with the file and the
    // object.
    virtual void CheckContentNames(const Catalogs& /*catalogs*/, std::vector<std::string>& /*problems*/) const {}

    // Lifecycle, in the order the scene calls them. A type that does not override one of the
    // three update phases is asked once and then left out of it: the base versions tell the
    // scene they ran, so an override never calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Trigger contacts from the 2D physics world; `other` is the collider on the other side.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

    // The order components were made in: the order every phase and system steps them in.
    unsigned long long CreationIndex() const { return _creationIndex; }

private:
    friend class GameObject;
    friend class SceneManager;
    Engine::GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false;  // OnEnable delivered and OnDisable still owed
    unsigned long long _creationIndex = 0;
};

}  // namespace Engine

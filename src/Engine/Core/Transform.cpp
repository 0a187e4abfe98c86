/*
 * Keeps the parent and child links of the scene graph and converts between local and world space.
 * Only local values are stored, so each world getter recurses up the parents and each world setter
 * converts back through the parent's inverse. Re-parenting relies on both: it reads the world
 * values under the old parent and writes them back under the new one.
 */
#include "Engine/Core/Transform.h"

#include <algorithm>
#include <string>

#include "Engine/Core/GameObject.h"

namespace Engine {

std::weak_ptr<void> Transform::AliveToken() const {
    return _gameObject ? _gameObject->AliveToken() : std::weak_ptr<void>{};
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // IsChildOf and the other upward walks stop only at a null parent, so a cycle would make them
    // run forever.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    // These must be read before the links change, because they are derived through the old parent.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    bool wasActive = _gameObject->ActiveInHierarchy();
    DetachFromParent();
    _parent = newParent;
    if (newParent) newParent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = newParent ? newParent->LossyScale() : Vector3::One();
        // A zero parent scale cannot be divided out, so the world scale is then taken as the local
        // one. Otherwise a world scale of 2 under a parent scale of 4 becomes 0.5.
        auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
        _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Active state depends on the parents too, so the object compares its state from before the
    // move with the one it has now.
    _gameObject->OnHierarchyActiveMaybeChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    // Each pass matches one path part against direct children, and the first child of that name
    // wins without backtracking. A missing part leaves current null and ends the loop with a null
    // result.
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
            if (child->_gameObject->Name() == part) {
                next = child;
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotation, then translation; InverseTransformPoint undoes them in the opposite
    // order.
    Vector3 p = _localRotation * Vector3::Scale(local, _localScale) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = _localRotation.Inverse() * (p - _localPosition);
    // A zero scale has no inverse, so that axis collapses to 0.
    auto div = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {div(p.x, _localScale.x), div(p.y, _localScale.y), div(p.z, _localScale.z)};
}

Vector3 Transform::Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vector3 worldPosition) {
    _localPosition = _parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition;
}

Quaternion Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(Quaternion worldRotation) {
    _localRotation = _parent ? _parent->Rotation().Inverse() * worldRotation : worldRotation;
}

Vector3 Transform::LossyScale() const {
    return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

}  // namespace Engine

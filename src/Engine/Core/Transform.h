#pragma once
// Position, z-rotation and scale of an object relative to its parent. World values are
// derived by walking up the parent chain; the scene graphs here are small and shallow.
#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : _gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return _gameObject; }

    Transform* parent() const { return _parent; }
    // Re-parents this transform. With worldPositionStays the world position, rotation and
    // scale are kept; otherwise the local values are kept. Null parent makes it a root.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    int GetSiblingIndex() const;
    // Finds a descendant by a slash-separated path of child names ("Stock/Slot1").
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) { _localRotation = q; }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }

    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    Quaternion rotation() const;
    void SetRotation(Quaternion worldRotation);
    // Product of the scales up the chain (what Unity calls lossyScale).
    Vector3 lossyScale() const;

    // Local -> world and back, for points and directions.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    // The object's up and right axes in world space.
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

private:
    friend class GameObject;
    friend class SceneManager;
    void DetachFromParent();

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1.f, 1.f, 1.f};
};

}  // namespace Engine

#pragma once
// Position, z-rotation and scale of an object relative to its parent. World values are
// derived by walking up the parent chain; the scene graphs here are small and shallow.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(Engine::GameObject* owner) : _gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Engine::GameObject* GameObject() const { return _gameObject; }
    // A transform lives and dies with its object; a Ref<Transform> reads this token.
    std::weak_ptr<void> AliveToken() const;

    Transform* Parent() const { return _parent; }
    // Re-parents this transform. With worldPositionStays the world position, rotation and
    // scale are kept; otherwise the local values are kept. Null parent makes it a root.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    int GetSiblingIndex() const;
    // Finds a descendant by a slash-separated path of child names ("Stock/Slot1").
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Root();

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) { _localRotation = q; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }

    Vector3 Position() const;
    void SetPosition(Vector3 worldPosition);
    Quaternion Rotation() const;
    void SetRotation(Quaternion worldRotation);
    // Product of the scales up the chain (what Unity calls lossyScale).
    Vector3 LossyScale() const;

    // Local -> world and back, for points and directions.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }

    void Translate(Vector3 delta) { SetPosition(Position() + delta); }
    // The object's up and right axes in world space.
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

private:
    friend class GameObject;
    friend class SceneManager;
    void DetachFromParent();

    Engine::GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1.f, 1.f, 1.f};
};

}  // namespace Engine

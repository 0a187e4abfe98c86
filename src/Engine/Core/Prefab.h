#pragma once
// An object template: something that can build a fresh object tree on demand. The content
// loader makes these from JSON; tests and tools can make them from a function.
#include <functional>
#include <string>

namespace Engine {

class GameObject;
class SceneManager;
class Transform;

class Prefab {
public:
    explicit Prefab(std::string name) : _name(std::move(name)) {}
    virtual ~Prefab() = default;
    const std::string& Name() const { return _name; }
    // Builds the tree under `parent` (or as a root). Called inside a construction scope:
    // Awake/OnEnable run only once the whole tree exists and its fields are set.
    virtual GameObject* Build(SceneManager& scenes, Transform* parent) const = 0;

private:
    std::string _name;
};

class FunctionPrefab final : public Prefab {
public:
    using Builder = std::function<GameObject*(SceneManager&, Transform*)>;
    FunctionPrefab(std::string name, Builder builder) : Prefab(std::move(name)), _builder(std::move(builder)) {}
    GameObject* Build(SceneManager& scenes, Transform* parent) const override { return _builder(scenes, parent); }

private:
    Builder _builder;
};

}  // namespace Engine

#pragma once
// A loaded scene: the objects it owns. The manager keeps one active scene plus the
// "DontDestroyOnLoad" scene whose objects survive LoadScene.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    // Objects in creation order, children included.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t ObjectCount() const { return _objects.size(); }

private:
    friend class SceneManager;
    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

}  // namespace Engine

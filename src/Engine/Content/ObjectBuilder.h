#pragma once
// Builds objects from descriptions into a SceneManager, inside one construction scope: every
// object, component and field first, then the references between them, and only then (when
// the scope closes) Awake/OnEnable.
#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Content/JsonFieldReader.h"
#include "Engine/Content/ObjectNode.h"

namespace Engine {

class ContentSet;
class ContentTemplate;
class SceneManager;

class ObjectBuilder {
public:
    // How many template placements deep one build follows (a placement inside a placed template
    // counts one more); the content check reports templates that nest deeper.
    static constexpr size_t MaxPlacementDepth = 32;

    ObjectBuilder(const ContentSet& set, SceneManager& scenes) : _set(set), _scenes(scenes) {}
    GameObject* BuildTemplate(const ContentTemplate& t, Transform* parent);
    void BuildScene(const std::vector<ObjectNode>& roots, const std::string& file);
    // Problems met while building (a set that passed Load has none); logged by the caller.
    const std::vector<std::string>& Errors() const { return _errors; }

private:
    struct Scope {
        GameObject* root = nullptr;
        bool sceneRoots = false;  // paths start at the scene's roots
    };
    struct Pending {
        ContentRef ref;
        Scope scope;
        std::string file;
    };
    GameObject* BuildNode(const ObjectNode& node, const std::string& file, Transform* parent, Scope scope, int depth);
    GameObject* BuildPlacement(const ObjectNode& node, const std::string& file, Transform* parent, int depth);
    void ApplySettings(const ObjectNode& node, GameObject* go);
    void ReadFields(Component& c, const nlohmann::json& fields, const std::string& path, const std::string& file,
                    Scope scope);
    GameObject* Resolve(const Scope& scope, const std::string& path) const;
    void ResolveAll();

    const ContentSet& _set;
    SceneManager& _scenes;
    std::vector<Pending> _pending;
    std::vector<GameObject*> _sceneRoots;
    std::vector<std::pair<GameObject*, bool>> _activeFlags;  // applied last, children first
    std::vector<std::string> _errors;
};

}  // namespace Engine

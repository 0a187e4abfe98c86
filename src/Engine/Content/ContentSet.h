#pragma once
// Everything under the content folder, loaded and checked at start:
//   templates/*.json  object templates (Prefab), by the root object's name
//   scenes/*.json     scenes, registered with the SceneManager by build index
//   data/*.json       data assets, by name (default: the file stem)
//   tables/*.csv      text tables, by file stem
//   any other *.json  documents for the systems that read them (see ContentSections)
// The types and sections it knows are those of the registry it was made with.
// Load() collects every problem of the whole set, one line each naming the file, the JSON
// path and what was expected. A set with errors must not be played: its broken templates
// and scenes refuse to build rather than build half a stage.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Content/CsvTable.h"
#include "Engine/Content/JsonFieldReader.h"
#include "Engine/Content/ObjectNode.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/TypeSlots.h"

namespace Engine {

class SceneManager;
class ContentSet;

// A template from content/templates: builds a fresh tree from its description every time.
class ContentTemplate final : public Prefab {
public:
    ContentTemplate(const ContentSet& set, std::string file, ObjectNode root);
    GameObject* Build(SceneManager& scenes, Transform* parent) const override;
    const ObjectNode& Root() const { return _root; }
    const std::string& File() const { return _file; }

private:
    friend class ContentSet;
    const ContentSet& _set;
    std::string _file;
    ObjectNode _root;
    bool _broken = false;
};

struct ContentScene {
    std::string name;
    int buildIndex = -1;
    std::string file;
    std::vector<ObjectNode> objects;
    bool broken = false;
};

class ContentSet {
public:
    // `types` must outlive the set.
    explicit ContentSet(const TypeRegistry& types) : _types(types) {}
    ~ContentSet();
    ContentSet(const ContentSet&) = delete;
    ContentSet& operator=(const ContentSet&) = delete;

    // Loads `dir` (messages name files as `dir/...`, as given). Returns every error; empty
    // means the set is whole. Call once per set.
    const std::vector<std::string>& Load(const std::string& dir);
    const std::vector<std::string>& Errors() const { return _errors; }
    bool Ok() const { return _loaded && _errors.empty(); }

    const Prefab* FindTemplate(const std::string& name) const;
    const DataAsset* FindAsset(const std::string& name) const;
    template <class T>
    const T* FindAsset(const std::string& name) const {
        return dynamic_cast<const T*>(FindAsset(name));
    }
    const CsvTable* FindTable(const std::string& name) const;
    // A parsed JSON file by its path inside the content folder ("sprites.json").
    const nlohmann::json* FindDocument(const std::string& relativePath) const;
    std::vector<std::string> TemplateNames() const;
    const std::vector<std::unique_ptr<ContentScene>>& Scenes() const { return _scenes; }

    // Registers every scene under its build index and name; building one lays out its objects.
    void RegisterScenes(SceneManager& scenes) const;
    // Builds the objects of one scene into `scenes` (RegisterScenes' builders call this).
    void BuildScene(const ContentScene& scene, SceneManager& scenes) const;

    // What the systems' files defined (sprites, sounds, layer names, ...). A world that plays
    // this set looks things up here (World::UseContent).
    Engine::Catalogs& Catalogs() { return _catalogs; }
    const Engine::Catalogs& Catalogs() const { return _catalogs; }

    const TypeRegistry& Types() const { return _types; }

    // Internal, for the builder: templates by name, with their descriptions.
    const ContentTemplate* FindContentTemplate(const std::string& name) const;

private:
    void LoadAll(const std::string& dir);
    void LoadFile(const std::string& relative, const std::string& shown);
    void Guarded(const std::string& shown, const std::function<void()>& load);
    void LoadDataAsset(const std::string& relative, const std::string& shown, const nlohmann::json& doc);
    void LoadTemplate(const std::string& shown, const nlohmann::json& doc, const std::string& stem);
    void LoadScene(const std::string& shown, const nlohmann::json& doc, const std::string& stem);
    void MakeTableAssets();
    void ResolveAssetRefs();
    void CheckAssets();
    void CheckPlacementLoops();
    void Error(std::string line) { _errors.push_back(std::move(line)); }

    const TypeRegistry& _types;
    std::vector<std::string> _errors;
    std::map<std::string, nlohmann::json> _documents;
    std::map<std::string, std::string> _shownNames;  // relative path -> path as messages show it
    std::map<std::string, CsvTable> _tables;
    std::map<std::string, std::string> _tableFiles;  // table name -> file as messages show it
    std::map<std::string, std::unique_ptr<DataAsset>> _assets;
    std::map<std::string, std::string> _assetFiles;
    std::map<std::string, std::unique_ptr<ContentTemplate>> _templates;
    std::vector<std::unique_ptr<ContentScene>> _scenes;
    std::vector<std::pair<std::string, std::vector<ContentRef>>> _assetRefs;  // by file
    Engine::Catalogs _catalogs;
    bool _loaded = false;
};

}  // namespace Engine

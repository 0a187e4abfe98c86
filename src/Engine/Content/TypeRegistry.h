#pragma once
// What content may name and who reads which file: the component and data asset types by their
// simple class name, each with a factory, and the content sections (other systems' files,
// sprites.json, physics.json, ...) with their loaders. Each library lists its own in one place
// (Engine::RegisterEngineTypes, the game's RegisterGameTypes, the app's showcase list); the app
// fills one registry with all of them where it builds the content set, and a test fills one
// with the floors it links.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Content/ContentSections.h"
#include "Engine/Content/CsvTable.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/TypeName.h"

namespace Engine {

class Component;

class TypeRegistry {
public:
    using ComponentFactory = std::unique_ptr<Component> (*)();
    using DataAssetFactory = std::unique_ptr<DataAsset> (*)();
    // Turns a CSV table into a data asset named like the table (the game sets one).
    using TableAssetMaker = std::function<std::unique_ptr<DataAsset>(const std::string& name, const CsvTable& table)>;

    // Under the simple class name ("SpriteRenderer"); a name given twice is a programming
    // error (std::logic_error), never a silent choice between two types.
    template <class T>
    void AddComponent() {
        AddComponent(SimpleTypeName<T>(), [] { return std::unique_ptr<Component>(new T()); });
    }
    template <class T>
    void AddDataAsset() {
        AddDataAsset(SimpleTypeName<T>(), [] { return std::unique_ptr<DataAsset>(new T()); });
    }
    void AddComponent(const std::string& name, ComponentFactory factory);
    void AddDataAsset(const std::string& name, DataAssetFactory factory);
    // Sections run in the order they were added, before templates and scenes are checked.
    void AddSection(std::string pattern, ContentSections::Loader loader, bool required = false);
    void SetTableAssetMaker(TableAssetMaker maker) { _tableAssets = std::move(maker); }

    const ComponentFactory* FindComponent(std::string_view name) const;
    const DataAssetFactory* FindDataAsset(std::string_view name) const;
    std::vector<std::string> ComponentNames() const;
    std::vector<std::string> DataAssetNames() const;
    const std::vector<ContentSections::Section>& Sections() const { return _sections; }
    const TableAssetMaker& TableAssets() const { return _tableAssets; }

private:
    std::map<std::string, ComponentFactory, std::less<>> _components;
    std::map<std::string, DataAssetFactory, std::less<>> _assets;
    std::vector<ContentSections::Section> _sections;
    TableAssetMaker _tableAssets;
};

}  // namespace Engine

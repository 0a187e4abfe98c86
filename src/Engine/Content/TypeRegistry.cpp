/*
 * Keeps component and data asset factories in two maps sorted by name, and sections in a list in
 * the order they arrive. The typed templates in the header end in the string overloads here, which
 * share one duplicate check. Finding a name gives a pointer to the stored factory, or null when
 * nothing has that name.
 */
#include "Engine/Content/TypeRegistry.h"

#include <stdexcept>

namespace Engine {

namespace {
template <class Map, class Factory>
void AddNamed(Map& map, const std::string& name, Factory factory, const char* kind) {
    // emplace leaves the first entry untouched when the name is taken. Each map is checked alone,
    // so a component and a data asset may share a name.
    if (!map.emplace(name, factory).second)
        throw std::logic_error(std::string("two ") + kind + " types are named \"" + name + "\"");
}

template <class Map>
std::vector<std::string> NamesOf(const Map& map) {
    std::vector<std::string> out;
    out.reserve(map.size());
    for (const auto& [name, factory] : map) out.push_back(name);
    return out;
}
}  // namespace

void TypeRegistry::AddComponent(const std::string& name, ComponentFactory factory) {
    AddNamed(_components, name, factory, "component");
}

void TypeRegistry::AddDataAsset(const std::string& name, DataAssetFactory factory) {
    AddNamed(_assets, name, factory, "data asset");
}

void TypeRegistry::AddSection(std::string pattern, ContentSections::Loader loader, bool required) {
    _sections.push_back({std::move(pattern), std::move(loader), required});
}

const TypeRegistry::ComponentFactory* TypeRegistry::FindComponent(std::string_view name) const {
    // The maps compare with std::less<>, so a string_view is looked up without building a string.
    auto it = _components.find(name);
    return it == _components.end() ? nullptr : &it->second;
}

const TypeRegistry::DataAssetFactory* TypeRegistry::FindDataAsset(std::string_view name) const {
    auto it = _assets.find(name);
    return it == _assets.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::ComponentNames() const { return NamesOf(_components); }
std::vector<std::string> TypeRegistry::DataAssetNames() const { return NamesOf(_assets); }

}  // namespace Engine

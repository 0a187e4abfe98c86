#include "Engine/Core/Reflect.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/TypeName.h"

namespace Engine {

std::string ReflectTypeName(const std::type_info& t) { return DemangledSimpleName(t); }
std::string DataAsset::TypeName() const { return DemangledSimpleName(typeid(*this)); }

void Field(FieldVisitor& v, const char* n, GameObject*& x) {
    v.VisitObjectRef(
        n, [&x](GameObject* g) { x = g; }, [&x] { return x; });
}

void Field(FieldVisitor& v, const char* n, Transform*& x) {
    v.VisitObjectRef(
        n, [&x](GameObject* g) { x = g ? g->Transform() : nullptr; },
        [&x]() -> GameObject* { return x ? x->GameObject() : nullptr; });
}

void Field(FieldVisitor& v, const char* n, Ref<GameObject>& x) {
    v.VisitObjectRef(
        n, [&x](GameObject* g) { x = g; }, [&x] { return x.Get(); });
}

void Field(FieldVisitor& v, const char* n, Ref<Transform>& x) {
    v.VisitObjectRef(
        n, [&x](GameObject* g) { x = g ? g->Transform() : nullptr; },
        [&x]() -> GameObject* { return x ? x->GameObject() : nullptr; });
}

void Field(FieldVisitor& v, const char* n, const Prefab*& x) {
    v.VisitPrefabRef(
        n, [&x](const Prefab* p) { x = p; }, [&x] { return x; });
}

namespace {
template <class F>
std::map<std::string, F>& Table() {
    static std::map<std::string, F> table;
    return table;
}
}  // namespace

bool ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    return Table<Factory>().emplace(typeName, std::move(factory)).second;
}
const ComponentRegistry::Factory* ComponentRegistry::Find(const std::string& typeName) {
    auto& t = Table<Factory>();
    auto it = t.find(typeName);
    return it == t.end() ? nullptr : &it->second;
}
std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [k, _] : Table<Factory>()) out.push_back(k);
    return out;
}

bool DataAssetRegistry::Register(const std::string& typeName, Factory factory) {
    return Table<Factory>().emplace(typeName, std::move(factory)).second;
}
const DataAssetRegistry::Factory* DataAssetRegistry::Find(const std::string& typeName) {
    auto& t = Table<Factory>();
    auto it = t.find(typeName);
    return it == t.end() ? nullptr : &it->second;
}
std::vector<std::string> DataAssetRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [k, _] : Table<Factory>()) out.push_back(k);
    return out;
}

}  // namespace Engine

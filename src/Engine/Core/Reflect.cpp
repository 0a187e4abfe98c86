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

void Field(FieldVisitor& v, const char* n, const Prefab*& x) {
    v.VisitPrefabRef(
        n, [&x](const Prefab* p) { x = p; }, [&x] { return x; });
}

}  // namespace Engine

/*
 * Builds the texts that content messages use and passes object, transform and prefab references to
 * a visitor. Each reference overload gives the visitor a setter and a getter that capture the
 * field by reference, so the field must stay at its address until the visitor's last call.
 * Transform fields travel as their GameObject in both directions.
 */
#include "Engine/Core/Reflect.h"

#include <cstdio>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/TypeName.h"

namespace Engine {

std::string ReflectTypeName(const std::type_info& t) { return DemangledSimpleName(t); }

namespace {
std::string Number(double v) {
    char text[32];
    // Six significant digits with trailing zeros dropped: 0.50 gives "0.5", 1234567 gives
    // "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
}  // namespace

void CheckOrdered(const char* minName, double min, const char* maxName, double max,
                  std::vector<std::string>& problems) {
    // Equal bounds pass, and so does a NaN, since comparing with it is false.
    if (max < min)
        problems.push_back(std::string(maxName) + ": expected " + minName + " (" + Number(min) + ") or more, got " +
                           Number(max));
}

std::string FieldRange::Describe() const {
    // An infinite bound counts as absent; with both absent the text is empty.
    const bool lower = min > -std::numeric_limits<double>::infinity();
    const bool upper = max < std::numeric_limits<double>::infinity();
    if (lower && upper)
        return minIncluded ? "from " + Number(min) + " to " + Number(max)
                           : "above " + Number(min) + " and up to " + Number(max);
    if (lower) return minIncluded ? "of " + Number(min) + " or more" : "above " + Number(min);
    if (upper) return "of " + Number(max) + " or less";
    return "";
}

// Dereferencing makes typeid report the derived asset's type.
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
    // Once the target is destroyed the handle tests false, so the getter returns null without
    // touching it.
    v.VisitObjectRef(
        n, [&x](GameObject* g) { x = g ? g->Transform() : nullptr; },
        [&x]() -> GameObject* { return x ? x->GameObject() : nullptr; });
}

void Field(FieldVisitor& v, const char* n, const Prefab*& x) {
    v.VisitPrefabRef(
        n, [&x](const Prefab* p) { x = p; }, [&x] { return x; });
}

}  // namespace Engine

#pragma once
// Field reflection: every type whose values come from content (components, nested setting
// records, data assets) lists its fields once in `void Reflect(FieldVisitor& v)`:
//
//   void Reflect(FieldVisitor& v) override {
//       Field(v, "speed", _speed);                // numbers, bools, strings
//       Field(v, "bodyType", _bodyType);          // CANNERY_ENUM members by name
//       Field(v, "offset", _offset);              // Vector2 / Vector3 / Color
//       Field(v, "spawnPoints", _spawnPoints);    // std::vector of any of these
//       Field(v, "defaultSetting", _setting);     // a record type with its own Reflect
//       Field(v, "tradeZone", _tradeZone);        // Ref<GameObject>, Ref<Transform> or Ref<T>, T a component
//       Field(v, "playerData", _playerData);      // const T* where T derives from DataAsset
//       Field(v, "itemTemplate", _itemTemplate);  // const Prefab*
//       Field(v, "capacity", _capacity, AtLeast(0));  // int, float or Vector2 with a range
//       Field(v, "size", _size, Above(0));           // (for a vector, x and y each)
//   }
//
// The content loader implements FieldVisitor to read JSON (with errors that name file, path
// and field); other visitors can dump or compare values. Each library lists its types by name
// in a TypeRegistry (Engine/Content/TypeRegistry.h); the loader finds them there.
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Core/Enum.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

namespace Engine {

class Catalogs;
class Component;
class GameObject;
class Transform;
class Prefab;

// A named value loaded from content/data (a "data asset"). Shared and read-only at run time.
class DataAsset : public Object {
public:
    ~DataAsset() override = default;
    const std::string& Name() const { return _name; }
    void SetName(std::string n) { _name = std::move(n); }
    virtual std::string TypeName() const;
    virtual void Reflect(class FieldVisitor& /*v*/) {}
    // After content has set every field and reference: what no single field can say (a
    // minimum above its maximum, a name that points at nothing), one line each,
    // "<field path>: expected ..., got ...". The content check reports them with the file.
    virtual void CheckContent(const Catalogs& /*catalogs*/, std::vector<std::string>& /*problems*/) const {}

private:
    std::string _name;
};

// The values a number field accepts, declared with the field and held to by the content check
// ("expected an integer of 0 or more, got -5"). Visitors that do not check values see a plain
// field.
struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minIncluded = true;
    bool Contains(double v) const { return (minIncluded ? v >= min : v > min) && v <= max; }
    std::string Describe() const;  // "of 0 or more", "above 0", "from 0 to 1", "above 0 and up to 1"
};
inline FieldRange AtLeast(double min) { return {min, std::numeric_limits<double>::infinity(), true}; }
inline FieldRange Above(double min) { return {min, std::numeric_limits<double>::infinity(), false}; }
inline FieldRange Between(double min, double max) { return {min, max, true}; }

// Content's places and lengths in world units (object positions, collider sizes and offsets,
// the walkable ground) lie within this many units of the origin. A stage is some 40 units
// across; a body or a walkable grid built from anything much larger only costs time and
// memory, and at a billion units the navigation grid's cell count wraps.
inline constexpr double kWorldExtent = 500;
inline FieldRange WorldCoordinate() { return Between(-kWorldExtent, kWorldExtent); }
inline FieldRange WorldLength() { return {0, kWorldExtent, false}; }  // above 0
// Object scales (a negative one mirrors): a hundredfold is more than any sprite or body needs.
inline constexpr double kMaxScale = 100;

// For CheckContent: a minimum and a maximum set by two fields; a maximum below the minimum is
// one problem line on the maximum.
void CheckOrdered(const char* minName, double min, const char* maxName, double max, std::vector<std::string>& problems);

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(const char* name, bool& v) = 0;
    virtual void Visit(const char* name, int& v) = 0;
    virtual void Visit(const char* name, float& v) = 0;
    virtual void Visit(const char* name, double& v) = 0;
    virtual void Visit(const char* name, std::string& v) = 0;
    virtual void Visit(const char* name, Vector2& v) = 0;
    virtual void Visit(const char* name, Vector3& v) = 0;
    virtual void Visit(const char* name, Color& v) = 0;
    // Numbers with a range (a vector's x and y each); by default a plain field.
    virtual void VisitBounded(const char* name, int& v, const FieldRange& /*range*/) { Visit(name, v); }
    virtual void VisitBounded(const char* name, float& v, const FieldRange& /*range*/) { Visit(name, v); }
    virtual void VisitBounded(const char* name, Vector2& v, const FieldRange& /*range*/) { Visit(name, v); }
    // An enumeration by member name. `get`/`set` move the value as its integer.
    virtual void VisitEnum(const char* name, const std::vector<std::pair<std::string, long long>>& members,
                           const std::function<long long()>& get, const std::function<void(long long)>& set) = 0;
    // A nested record: `inner` visits its fields with this visitor positioned inside it.
    virtual void VisitRecord(const char* name, const std::function<void(FieldVisitor&)>& inner) = 0;
    // A list: `size`/`resize` manage the elements, `element(i, visitor)` visits element i as
    // a field named "" (so element types reuse the same Field() overloads).
    virtual void VisitList(const char* name, const std::function<size_t()>& size,
                           const std::function<void(size_t)>& resize,
                           const std::function<void(size_t, FieldVisitor&)>& element) = 0;
    // References, resolved after the whole content set is loaded. `accept` returns false
    // when the target has the wrong type; `typeName` is for error messages.
    virtual void VisitObjectRef(const char* name, const std::function<void(GameObject*)>& set,
                                const std::function<GameObject*()>& get) = 0;
    virtual void VisitComponentRef(const char* name, const std::string& typeName,
                                   const std::function<bool(Component*)>& accept,
                                   const std::function<Component*()>& get) = 0;
    virtual void VisitAssetRef(const char* name, const std::string& typeName,
                               const std::function<bool(const DataAsset*)>& accept,
                               const std::function<const DataAsset*()>& get) = 0;
    virtual void VisitPrefabRef(const char* name, const std::function<void(const Prefab*)>& set,
                                const std::function<const Prefab*()>& get) = 0;
};

template <class T>
concept Reflectable = requires(T& t, FieldVisitor& v) {
    t.Reflect(v);
};

std::string ReflectTypeName(const std::type_info& t);  // simple name for messages

// --- Field() overloads -------------------------------------------------------------------
inline void Field(FieldVisitor& v, const char* n, bool& x) { v.Visit(n, x); }
inline void Field(FieldVisitor& v, const char* n, int& x) { v.Visit(n, x); }
inline void Field(FieldVisitor& v, const char* n, float& x) { v.Visit(n, x); }
inline void Field(FieldVisitor& v, const char* n, double& x) { v.Visit(n, x); }
inline void Field(FieldVisitor& v, const char* n, std::string& x) { v.Visit(n, x); }
inline void Field(FieldVisitor& v, const char* n, Vector2& x) { v.Visit(n, x); }
inline void Field(FieldVisitor& v, const char* n, Vector3& x) { v.Visit(n, x); }
inline void Field(FieldVisitor& v, const char* n, Color& x) { v.Visit(n, x); }
inline void Field(FieldVisitor& v, const char* n, int& x, const FieldRange& r) { v.VisitBounded(n, x, r); }
inline void Field(FieldVisitor& v, const char* n, float& x, const FieldRange& r) { v.VisitBounded(n, x, r); }
inline void Field(FieldVisitor& v, const char* n, Vector2& x, const FieldRange& r) { v.VisitBounded(n, x, r); }

template <NamedEnum E>
void Field(FieldVisitor& v, const char* n, E& x) {
    v.VisitEnum(
        n, EnumInfo<E>::Entries(), [&x] { return static_cast<long long>(x); },
        [&x](long long i) { x = static_cast<E>(i); });
}

template <Reflectable R>
requires(!std::is_base_of_v<Component, R>) void Field(FieldVisitor& v, const char* n, R& x) {
    v.VisitRecord(n, [&x](FieldVisitor& inner) { x.Reflect(inner); });
}

void Field(FieldVisitor& v, const char* n, GameObject*& x);
void Field(FieldVisitor& v, const char* n, Transform*& x);
void Field(FieldVisitor& v, const char* n, const Prefab*& x);
// Scene references that a component keeps: handles that read as empty once the target is gone.
void Field(FieldVisitor& v, const char* n, Ref<GameObject>& x);
void Field(FieldVisitor& v, const char* n, Ref<Transform>& x);

// The engine's own reference kinds have overloads above; ruling them out first keeps the
// trait from looking inside types that are only declared here (clang rejects that).
template <class T>
concept EngineRefKind = std::is_same_v<std::remove_const_t<T>, GameObject> ||
    std::is_same_v<std::remove_const_t<T>, Transform> || std::is_same_v<std::remove_const_t<T>, Prefab>;

template <class T>
requires(!EngineRefKind<T> && std::is_base_of_v<Component, T>) void Field(FieldVisitor& v, const char* n, T*& x) {
    v.VisitComponentRef(
        n, ReflectTypeName(typeid(T)),
        [&x](Component* c) {
            if (!c) {
                x = nullptr;
                return true;
            }
            auto* t = dynamic_cast<T*>(c);
            if (!t) return false;
            x = t;
            return true;
        },
        [&x]() -> Component* { return x; });
}

template <class T>
requires(!EngineRefKind<T> && std::is_base_of_v<Component, T>) void Field(FieldVisitor& v, const char* n, Ref<T>& x) {
    v.VisitComponentRef(
        n, ReflectTypeName(typeid(T)),
        [&x](Component* c) {
            if (!c) {
                x = nullptr;
                return true;
            }
            auto* t = dynamic_cast<T*>(c);
            if (!t) return false;
            x = t;
            return true;
        },
        [&x]() -> Component* { return x.Get(); });
}

template <class T>
requires(!EngineRefKind<T> && std::is_base_of_v<DataAsset, T>) void Field(FieldVisitor& v, const char* n, const T*& x) {
    v.VisitAssetRef(
        n, ReflectTypeName(typeid(T)),
        [&x](const DataAsset* a) {
            if (!a) {
                x = nullptr;
                return true;
            }
            auto* t = dynamic_cast<const T*>(a);
            if (!t) return false;
            x = t;
            return true;
        },
        [&x]() -> const DataAsset* { return x; });
}

template <class T>
void Field(FieldVisitor& v, const char* n, std::vector<T>& list) {
    v.VisitList(
        n, [&list] { return list.size(); }, [&list](size_t s) { list.resize(s); },
        [&list](size_t i, FieldVisitor& inner) { Field(inner, "", list[i]); });
}

}  // namespace Engine

/*
 * Walks an object's Reflect() list and fills its fields from one JSON record. ReadRecord pushes a
 * context and runs the reflection, which calls back into the Visit methods; each of them asks
 * Lookup for its JSON value, and nested records and lists push further contexts on the same stack.
 * Lookup also marks the keys it was asked for, which is how ReadRecord finds unknown ones
 * afterwards. Plain values are written at once, while references are queued in _refs with their
 * callbacks for the caller to resolve later.
 */
#include "Engine/Content/JsonFieldReader.h"

#include "Engine/Content/JsonValues.h"

namespace Engine {

using nlohmann::json;
namespace JV = JsonValues;

// The error list belongs to the caller and may already hold other lines, so this reader keeps its
// own count beside it.
void JsonFieldReader::Error(const std::string& line) {
    _errors.push_back(_file + ": " + line);
    ++_errorCount;
}

bool JsonFieldReader::ReadRecord(const json& record, const std::string& path,
                                 const std::function<void(FieldVisitor&)>& reflect,
                                 const std::set<std::string>& ignoredKeys) {
    // The root's path is empty so that joining gives "/speed" and not "//speed"; a message about
    // the root itself shows "/".
    const std::string shown = path.empty() ? "/" : path;
    if (!record.is_object()) {
        Error(JV::Mismatch(shown, "an object", record));
        return false;
    }
    // The ignored keys seed the claimed set, so the check below treats them like keys a field has
    // asked for.
    _stack.push_back({&record, path, true, ignoredKeys});
    reflect(*this);
    // Nested records have popped their own contexts by now, so the top is this record's again. It
    // is moved out because the claimed keys are needed after the pop.
    const Context ctx = std::move(_stack.back());
    _stack.pop_back();
    // A key that no field claims is almost always a typo; it must not pass silently.
    for (const auto& [key, value] : record.items())
        if (!ctx.claimed.count(key)) Error(path + "/" + key + ": unknown field");
    return true;
}

// Needs a context on the stack, so the Visit methods work only while ReadRecord is running.
const json* JsonFieldReader::Lookup(const char* name, std::string& path) {
    Context& ctx = _stack.back();
    if (!ctx.isRecord) {  // a list element: the visited value is the element itself
        path = ctx.path;
        return ctx.value;
    }
    path = ctx.path + "/" + name;
    // Claimed even when the key is absent or its value turns out wrong, so a bad value gives a
    // mismatch line and not an unknown field line as well.
    ctx.claimed.insert(name);
    auto it = ctx.value->find(name);
    return it == ctx.value->end() ? nullptr : &*it;
}

template <class T, class Fn>
void JsonFieldReader::ReadValue(const char* name, T& v, Fn read, const char* expected) {
    std::string path;
    const json* j = Lookup(name, path);
    if (!j) return;  // absent: the code's default stands
    // The JsonValues readers write to v only on success, so a refused value leaves the default in
    // place.
    if (!read(*j, v)) Error(JV::Mismatch(path, expected, *j));
}

void JsonFieldReader::Visit(const char* n, bool& v) { ReadValue(n, v, JV::ReadBool, "a bool"); }
void JsonFieldReader::Visit(const char* n, int& v) { ReadValue(n, v, JV::ReadInt, "an integer"); }
void JsonFieldReader::Visit(const char* n, float& v) {
    ReadValue(n, v, JV::ReadFloat, "a number within the range of a float");
}
void JsonFieldReader::Visit(const char* n, double& v) { ReadValue(n, v, JV::ReadDouble, "a number"); }
void JsonFieldReader::Visit(const char* n, std::string& v) { ReadValue(n, v, JV::ReadString, "a string"); }
void JsonFieldReader::Visit(const char* n, Vector2& v) { ReadValue(n, v, JV::ReadVector2, "a vector [x, y]"); }
void JsonFieldReader::Visit(const char* n, Vector3& v) {
    ReadValue(n, v, JV::ReadVector3, "a vector [x, y] or [x, y, z]");
}
void JsonFieldReader::Visit(const char* n, Color& v) {
    ReadValue(n, v, JV::ReadColor, "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1");
}

template <class T, class Fn, class InRange>
void JsonFieldReader::ReadBounded(const char* name, T& v, Fn read, const std::string& expected, InRange inRange) {
    std::string path;
    const json* j = Lookup(name, path);
    if (!j) return;
    // With a range of 0 to 10, a 12 reads well as a number but fails inRange; the copy keeps it
    // out of v, which holds its default.
    T value = v;
    if (read(*j, value) && inRange(value))
        v = value;
    else
        Error(JV::Mismatch(path, expected, *j));
}

void JsonFieldReader::VisitBounded(const char* n, int& v, const FieldRange& r) {
    ReadBounded(n, v, JV::ReadInt, "an integer " + r.Describe(), [&r](int x) { return r.Contains(x); });
}
void JsonFieldReader::VisitBounded(const char* n, float& v, const FieldRange& r) {
    ReadBounded(n, v, JV::ReadFloat, "a number " + r.Describe(), [&r](float x) { return r.Contains(x); });
}
void JsonFieldReader::VisitBounded(const char* n, Vector2& v, const FieldRange& r) {
    ReadBounded(n, v, JV::ReadVector2, "a vector [x, y] with x and y " + r.Describe(),
                [&r](Vector2 x) { return r.Contains(x.x) && r.Contains(x.y); });
}

// Members are matched by exact, case-sensitive name, and the first match wins. A value that is not
// a string, a number included, falls through to the same error as an unknown name, which lists the
// accepted names.
void JsonFieldReader::VisitEnum(const char* name, const std::vector<std::pair<std::string, long long>>& members,
                                const std::function<long long()>& /*get*/, const std::function<void(long long)>& set) {
    std::string path;
    const json* j = Lookup(name, path);
    if (!j) return;
    if (j->is_string()) {
        const auto s = j->get<std::string>();
        for (const auto& [member, value] : members)
            if (member == s) return set(value);
    }
    std::string names;
    for (const auto& m : members) names += (names.empty() ? "" : ", ") + m.first;
    Error(JV::Mismatch(path, "one of " + names, *j));
}

// The nested record gets its own context and claimed set, so its unknown keys are reported under
// its own path, such as "/body/mass".
void JsonFieldReader::VisitRecord(const char* name, const std::function<void(FieldVisitor&)>& inner) {
    std::string path;
    const json* j = Lookup(name, path);
    if (!j) return;
    ReadRecord(*j, path, inner);
}

void JsonFieldReader::VisitList(const char* name, const std::function<size_t()>& /*size*/,
                                const std::function<void(size_t)>& resize,
                                const std::function<void(size_t, FieldVisitor&)>& element) {
    std::string path;
    const json* j = Lookup(name, path);
    if (!j) return;
    if (!j->is_array()) return Error(JV::Mismatch(path, "a list", *j));
    // The list takes its final size before the first element is visited, so element(i) has a place
    // to write to. An absent key returns earlier and leaves the default list alone, while []
    // empties it.
    resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
        // With isRecord false, Lookup ignores the field name and hands back the element itself. If
        // the element is a record, VisitRecord then pushes a record context over this one, giving
        // paths like "/waves/2/count".
        _stack.push_back({&(*j)[i], path + "/" + std::to_string(i), false, {}});
        element(i, *this);
        _stack.pop_back();
    }
}

// Absent, null and "" all mean no reference and return false without an error; another type
// returns false with one. The path is filled in either way.
bool JsonFieldReader::RefTarget(const char* name, std::string& target, std::string& path, const char* expected) {
    const json* j = Lookup(name, path);
    if (!j || j->is_null()) return false;
    if (!j->is_string()) {
        Error(JV::Mismatch(path, expected, *j));
        return false;
    }
    target = j->get<std::string>();
    return !target.empty();
}

void JsonFieldReader::VisitObjectRef(const char* name, const std::function<void(GameObject*)>& set,
                                     const std::function<GameObject*()>& /*get*/) {
    ContentRef r;
    if (!RefTarget(name, r.target, r.jsonPath, "an object path (or null)")) return;
    r.kind = ContentRef::Kind::Object;
    // The callback is copied and outlives this call, so whatever it captures must still exist when
    // the reference is resolved.
    r.setObject = set;
    _refs.push_back(std::move(r));
}

void JsonFieldReader::VisitComponentRef(const char* name, const std::string& typeName,
                                        const std::function<bool(Component*)>& accept,
                                        const std::function<Component*()>& /*get*/) {
    ContentRef r;
    if (!RefTarget(name, r.target, r.jsonPath, "an object path (or null)")) return;
    r.kind = ContentRef::Kind::Component;
    r.typeName = typeName;
    // There is no separate setter here: accept receives the component found and answers whether it
    // fits typeName.
    r.acceptComponent = accept;
    _refs.push_back(std::move(r));
}

void JsonFieldReader::VisitAssetRef(const char* name, const std::string& typeName,
                                    const std::function<bool(const DataAsset*)>& accept,
                                    const std::function<const DataAsset*()>& /*get*/) {
    ContentRef r;
    if (!RefTarget(name, r.target, r.jsonPath, "a data asset name (or null)")) return;
    r.kind = ContentRef::Kind::Asset;
    r.typeName = typeName;
    r.acceptAsset = accept;
    _refs.push_back(std::move(r));
}

void JsonFieldReader::VisitPrefabRef(const char* name, const std::function<void(const Prefab*)>& set,
                                     const std::function<const Prefab*()>& /*get*/) {
    ContentRef r;
    if (!RefTarget(name, r.target, r.jsonPath, "a template name (or null)")) return;
    r.kind = ContentRef::Kind::Template;
    r.setTemplate = set;
    _refs.push_back(std::move(r));
}

}  // namespace Engine

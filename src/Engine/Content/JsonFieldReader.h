#pragma once
// Reads one record of content JSON into an object through its Reflect() list. Wrong shapes
// and keys that no field claims become error lines; references are not looked up here but
// handed back as ContentRefs, because they may point forward in the content set and, inside
// a template, at objects that exist only once the template is built.
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Reflect.h"

namespace Engine {

struct ContentRef {
    enum class Kind { Object, Component, Asset, Template };
    Kind kind = Kind::Object;
    std::string target;    // child path for objects/components, a name for assets/templates
    std::string jsonPath;  // where it was written, for messages
    std::string typeName;  // expected component or asset type
    std::function<void(GameObject*)> setObject;
    std::function<bool(Component*)> acceptComponent;
    std::function<bool(const DataAsset*)> acceptAsset;
    std::function<void(const Prefab*)> setTemplate;
};

class JsonFieldReader final : public FieldVisitor {
public:
    // `file` starts every error line; `path` is the JSON path of `record`.
    JsonFieldReader(std::string file, std::vector<std::string>& errors) : _file(std::move(file)), _errors(errors) {}

    // Reads `record` (a JSON object) into `target`; `ignoredKeys` are keys the caller owns
    // (a component's "type"). Returns false when the record is not an object.
    template <class T>
    bool Read(const nlohmann::json& record, const std::string& path, T& target,
              const std::set<std::string>& ignoredKeys = {}) {
        return ReadRecord(
            record, path, [&target](FieldVisitor& v) { target.Reflect(v); }, ignoredKeys);
    }
    bool ReadRecord(const nlohmann::json& record, const std::string& path,
                    const std::function<void(FieldVisitor&)>& reflect, const std::set<std::string>& ignoredKeys = {});

    std::vector<ContentRef>& Refs() { return _refs; }
    size_t ErrorCount() const { return _errorCount; }

    void Visit(const char* name, bool& v) override;
    void Visit(const char* name, int& v) override;
    void Visit(const char* name, float& v) override;
    void Visit(const char* name, double& v) override;
    void Visit(const char* name, std::string& v) override;
    void Visit(const char* name, Vector2& v) override;
    void Visit(const char* name, Vector3& v) override;
    void Visit(const char* name, Color& v) override;
    void VisitBounded(const char* name, int& v, const FieldRange& range) override;
    void VisitBounded(const char* name, float& v, const FieldRange& range) override;
    void VisitBounded(const char* name, Vector2& v, const FieldRange& range) override;
    void VisitEnum(const char* name, const std::vector<std::pair<std::string, long long>>& members,
                   const std::function<long long()>& get, const std::function<void(long long)>& set) override;
    void VisitRecord(const char* name, const std::function<void(FieldVisitor&)>& inner) override;
    void VisitList(const char* name, const std::function<size_t()>& size, const std::function<void(size_t)>& resize,
                   const std::function<void(size_t, FieldVisitor&)>& element) override;
    void VisitObjectRef(const char* name, const std::function<void(GameObject*)>& set,
                        const std::function<GameObject*()>& get) override;
    void VisitComponentRef(const char* name, const std::string& typeName, const std::function<bool(Component*)>& accept,
                           const std::function<Component*()>& get) override;
    void VisitAssetRef(const char* name, const std::string& typeName,
                       const std::function<bool(const DataAsset*)>& accept,
                       const std::function<const DataAsset*()>& get) override;
    void VisitPrefabRef(const char* name, const std::function<void(const Prefab*)>& set,
                        const std::function<const Prefab*()>& get) override;

private:
    struct Context {
        const nlohmann::json* value;
        std::string path;
        bool isRecord;
        std::set<std::string> claimed;
    };
    // The JSON value for field `name` in the current context, or null when it is absent;
    // `path` receives the field's JSON path.
    const nlohmann::json* Lookup(const char* name, std::string& path);
    template <class T, class Fn>
    void ReadValue(const char* name, T& v, Fn read, const char* expected);
    // Reads into a copy and keeps it only when `inRange` accepts it.
    template <class T, class Fn, class InRange>
    void ReadBounded(const char* name, T& v, Fn read, const std::string& expected, InRange inRange);
    // A reference target: a string, or null/"" for none. Returns false when there is none.
    bool RefTarget(const char* name, std::string& target, std::string& path, const char* expected);
    void Error(const std::string& line);

    std::string _file;
    std::vector<std::string>& _errors;
    std::vector<Context> _stack;
    std::vector<ContentRef> _refs;
    size_t _errorCount = 0;
};

}  // namespace Engine

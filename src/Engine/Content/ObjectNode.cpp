/*
 * Turns one JSON object entry into an ObjectNode tree by recursive descent. ParseObjectNode reads
 * an entry's own settings, then its components or overrides, and calls itself for each child,
 * extending the JSON path as it goes. Shape errors go into one shared list and reading carries on,
 * so a single pass can report problems from the whole tree. Callers therefore have to look at that
 * list, since a node is returned even for broken input. Component and override fields stay as raw
 * JSON here.
 */
#include "Engine/Content/ObjectNode.h"

#include <cmath>
#include <set>

#include "Engine/Content/JsonValues.h"
#include "Engine/Core/Reflect.h"

namespace Engine {

using nlohmann::json;
namespace JV = JsonValues;

// With duplicate names the first child in file order wins. The pointer refers into `children`, so
// adding or removing children can leave it dangling.
const ObjectNode* ObjectNode::Child(const std::string& childName) const {
    for (const auto& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

namespace {

const std::set<std::string> kObjectKeys{"name",  "active",     "layer",    "tag",      "position", "rotation",
                                        "scale", "components", "children", "template", "overrides"};

// An absent key and a rejected value both leave `out` empty, so "not written" stays distinct from
// a written default; only the rejected value adds an error. Reading goes through the local `v`
// because ReadPosition and ReadBoundedScale may fill their output before the range check fails.
template <class T, class Fn>
void Optional(const json& j, const char* key, std::optional<T>& out, Fn read, const char* expected,
              const std::string& path, const std::string& file, std::vector<std::string>& errors) {
    auto it = j.find(key);
    if (it == j.end()) return;
    T v{};
    if (read(*it, v))
        out = v;
    else
        errors.push_back(file + ": " + JV::Mismatch(path + "/" + key, expected, *it));
}

// The limit applies to each axis by itself, not to the vector's length, and is inclusive on both
// sides.
bool Within(const Vector3& v, double limit) {
    return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
}
// Places and scales stay within the world's extent (see kWorldExtent), level by level.
bool ReadPosition(const json& j, Vector3& out) { return JV::ReadVector3(j, out) && Within(out, kWorldExtent); }
bool ReadBoundedScale(const json& j, Vector3& out) { return JV::ReadScale(j, out) && Within(out, kMaxScale); }

}  // namespace

ObjectNode ParseObjectNode(const json& j, const std::string& path, const std::string& file,
                           std::vector<std::string>& errors) {
    ObjectNode node;
    node.path = path;
    // A template's root has an empty path, which would leave a gap in the message, so it is shown
    // as "/".
    const std::string shown = path.empty() ? "/" : path;
    if (!j.is_object()) {
        errors.push_back(file + ": " + JV::Mismatch(shown, "an object", j));
        return node;
    }
    for (const auto& [key, value] : j.items())
        if (!kObjectKeys.count(key)) errors.push_back(file + ": " + path + "/" + key + ": unknown field");

    // Has to come before the name, components and overrides, which all ask IsPlacement(), and that
    // depends on templateName.
    if (auto it = j.find("template"); it != j.end()) {
        if (!it->is_string() || it->get<std::string>().empty())
            errors.push_back(file + ": " + JV::Mismatch(path + "/template", "a template name", *it));
        else
            node.templateName = it->get<std::string>();
    }
    // A '/' would clash with child paths such as "Stock/Slot1". Only a missing name falls back to
    // the template's: {"template": "Slot"} becomes "Slot", while a bad name is reported without
    // that fallback.
    if (auto it = j.find("name"); it != j.end()) {
        if (!JV::ReadString(*it, node.name) || node.name.empty() || node.name.find('/') != std::string::npos)
            errors.push_back(file + ": " + JV::Mismatch(path + "/name", "a name without '/'", *it));
    } else if (node.IsPlacement()) {
        node.name = node.templateName;
    }
    Optional(j, "active", node.active, JV::ReadBool, "a bool", path, file, errors);
    Optional(j, "layer", node.layer, JV::ReadString, "a layer name", path, file, errors);
    Optional(j, "tag", node.tag, JV::ReadString, "a tag", path, file, errors);
    static const std::string position = "a position [x, y] or [x, y, z], each from -" + std::to_string(static_cast<int>(kWorldExtent)) +
                                        " to " + std::to_string(static_cast<int>(kWorldExtent));
    static const std::string scale =
        "a scale: a number, [x, y] or [x, y, z], each from -" + std::to_string(static_cast<int>(kMaxScale)) + " to " + std::to_string(static_cast<int>(kMaxScale));
    Optional(j, "position", node.position, ReadPosition, position.c_str(), path, file, errors);
    Optional(j, "rotation", node.rotation, JV::ReadFloat, "degrees about z", path, file, errors);
    Optional(j, "scale", node.scale, ReadBoundedScale, scale.c_str(), path, file, errors);

    if (auto it = j.find("components"); it != j.end()) {
        if (node.IsPlacement()) {
            errors.push_back(file + ": " + path +
                             "/components: a template placement takes \"overrides\", not components");
        } else if (!it->is_array()) {
            errors.push_back(file + ": " + JV::Mismatch(path + "/components", "a list of components", *it));
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const json& c = (*it)[i];
                // The iterator is only meaningful for an object, so the test below checks
                // is_object() again before comparing or dereferencing it.
                auto type = c.is_object() ? c.find("type") : c.end();
                if (!c.is_object() || type == c.end() || !type->is_string()) {
                    errors.push_back(file + ": " +
                                     JV::Mismatch(path + "/components/" + std::to_string(i),
                                                  "a component {\"type\": \"TypeName\", fields...}", c));
                    continue;
                }
                ComponentNode cn;
                cn.type = type->get<std::string>();
                // Named by type, not by index, so two components of the same type on one object
                // share a path.
                cn.path = path + "/components/" + cn.type;
                cn.fields = c;
                cn.fields.erase("type");
                node.components.push_back(std::move(cn));
            }
        }
    }
    if (auto it = j.find("overrides"); it != j.end()) {
        node.overridesPath = path + "/overrides";
        if (!node.IsPlacement())
            errors.push_back(file + ": " + node.overridesPath + ": overrides belong to a \"template\" placement");
        else if (!it->is_object())
            errors.push_back(file + ": " + JV::Mismatch(node.overridesPath, "an object by component type", *it));
        else
            for (const auto& [type, fields] : it->items()) node.overrides[type] = fields;
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            errors.push_back(file + ": " + JV::Mismatch(path + "/children", "a list of objects", *it));
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const json& c = (*it)[i];
                // Children appear in paths by name; fall back to the index until the name is known.
                std::string childName;
                if (c.is_object() && c.contains("name") && c["name"].is_string())
                    childName = c["name"].get<std::string>();
                else if (c.is_object() && c.contains("template") && c["template"].is_string())
                    childName = c["template"].get<std::string>();
                // The third child with neither name nor template gets ".../children/2".
                std::string childPath = path + "/children/" + (childName.empty() ? std::to_string(i) : childName);
                ObjectNode child = ParseObjectNode(c, childPath, file, errors);
                // A placement already took its template's name, and a present but bad name was
                // reported by the recursive call, so neither is reported again here. A root
                // without a name passes, as this check covers children only.
                if (child.name.empty() && c.is_object() && !c.contains("name"))
                    errors.push_back(file + ": " + childPath + "/name: expected a name, got nothing");
                // Malformed children are kept as partly filled nodes, unlike malformed components,
                // which are skipped.
                node.children.push_back(std::move(child));
            }
        }
    }
    return node;
}

}  // namespace Engine

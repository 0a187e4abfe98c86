#pragma once
// One object of a template or scene file as written: its own settings, its components with
// their field values (still JSON: they are read into fresh components on every build), its
// children, or the name of another template placed here with overrides.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

struct ComponentNode {
    std::string type;
    nlohmann::json fields;  // the entry minus "type"
    std::string path;       // JSON path, components named by type: ".../components/SpriteRenderer"
};

struct ObjectNode {
    std::string name;
    std::string path;  // JSON path, children named by name: "/children/TradeZone_Player"
    std::optional<bool> active;
    std::optional<std::string> layer;
    std::optional<std::string> tag;
    std::optional<Vector3> position;
    std::optional<float> rotation;  // degrees about z
    std::optional<Vector3> scale;
    std::vector<ComponentNode> components;
    std::vector<ObjectNode> children;
    // A placement of another template: built from it, then this node's own settings and the
    // per-component-type field overrides are laid over its root.
    std::string templateName;
    std::map<std::string, nlohmann::json> overrides;
    std::string overridesPath;

    bool IsPlacement() const { return !templateName.empty(); }
    const ObjectNode* Child(const std::string& childName) const;
};

// Reads an object entry. `path` is where it sits in the file ("" for a template's root);
// errors are appended as "file: path: ...". Shape errors leave the node partly filled.
ObjectNode ParseObjectNode(const nlohmann::json& j, const std::string& path, const std::string& file,
                           std::vector<std::string>& errors);

}  // namespace Engine

#pragma once
// Checks a template or scene description without a window or a scene: every component is
// made unattached from its factory and its fields are read into it; every reference is
// looked up in the description (child paths), or in the content set (assets, templates).
#include <string>
#include <vector>

#include "Engine/Content/JsonFieldReader.h"
#include "Engine/Content/ObjectNode.h"

namespace Engine {

class ContentSet;

class TemplateValidator {
public:
    TemplateValidator(const ContentSet& set, std::string file, std::vector<std::string>& errors)
        : _set(set), _file(std::move(file)), _errors(errors) {}
    void CheckTemplate(const ObjectNode& root);
    void CheckScene(const std::vector<ObjectNode>& roots);

private:
    // Where child paths start: a template's (or placed template's) root, or the scene's roots.
    struct Scope {
        const ObjectNode* root = nullptr;
        const std::vector<ObjectNode>* sceneRoots = nullptr;
    };
    void CheckNode(const ObjectNode& node, const Scope& scope);
    void CheckFields(const std::string& type, const nlohmann::json& fields, const std::string& path,
                     const Scope& scope);
    void CheckRef(ContentRef& ref, const Scope& scope);
    const ObjectNode* Resolve(const Scope& scope, const std::string& path) const;
    void Error(const std::string& line) { _errors.push_back(_file + ": " + line); }

    const ContentSet& _set;
    std::string _file;
    std::vector<std::string>& _errors;
};

// Resolves a reference to a data asset or template by name; the error line (without the
// file) goes to `error` when it names nothing or the wrong kind of asset.
bool ResolveNamedRef(const ContentSet& set, ContentRef& ref, std::string& error);

}  // namespace Engine

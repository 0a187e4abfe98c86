/*
 * Checks descriptions without building their tree. CheckNode walks the nodes, CheckFields reads
 * each component's fields into a throwaway component, and CheckRef looks up the references found
 * there among the descriptions, with a Scope that says where paths start. ResolveNamedRef is
 * shared with ObjectBuilder, so checking and building accept the same asset and template names.
 */
#include "Engine/Content/TemplateValidator.h"

#include "Engine/Content/ContentSet.h"
#include "Engine/Content/NodePaths.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Layers.h"

namespace Engine {

// On success the reference has been handed its asset or template and `error` is untouched. On
// failure `error` starts with the JSON path and has no file name, which the caller adds. Every
// kind other than Asset is treated as a template name, so callers must sort out Object and
// Component references first.
bool ResolveNamedRef(const ContentSet& set, ContentRef& ref, std::string& error) {
    if (ref.kind == ContentRef::Kind::Asset) {
        const DataAsset* a = set.FindAsset(ref.target);
        if (!a) {
            error = ref.jsonPath + ": expected the name of a " + ref.typeName + " data asset, got \"" + ref.target +
                    "\" (no data asset has that name)";
            return false;
        }
        // The name exists but the field wants another type, so the message gives the type that was
        // found.
        if (!ref.acceptAsset(a)) {
            error = ref.jsonPath + ": expected a " + ref.typeName + " data asset, got \"" + ref.target + "\" (a " +
                    a->TypeName() + ")";
            return false;
        }
        return true;
    }
    const Prefab* p = set.FindTemplate(ref.target);
    if (!p) {
        error = ref.jsonPath + ": expected a template name, got \"" + ref.target + "\" (no template has that name)";
        return false;
    }
    ref.setTemplate(p);
    return true;
}

// Exactly one of the two Scope pointers is set, here and in CheckScene. Resolve depends on that:
// without sceneRoots it dereferences root.
void TemplateValidator::CheckTemplate(const ObjectNode& root) { CheckNode(root, Scope{&root, nullptr}); }

void TemplateValidator::CheckScene(const std::vector<ObjectNode>& roots) {
    for (const auto& r : roots) CheckNode(r, Scope{nullptr, &roots});
}

const ObjectNode* TemplateValidator::Resolve(const Scope& scope, const std::string& path) const {
    return scope.sceneRoots ? FindSceneNode(_set, *scope.sceneRoots, path) : FindNode(_set, *scope.root, path);
}

void TemplateValidator::CheckNode(const ObjectNode& node, const Scope& scope) {
    // Reported here because ObjectBuilder quietly puts an unknown layer name on layer 0.
    if (node.layer && LayerTable::In(_set.Catalogs()).NameToLayer(*node.layer) < 0)
        Error(node.path + "/layer: expected a layer name, got \"" + *node.layer + "\" (no layer has that name)");
    if (node.IsPlacement()) {
        // The inside of the placed template is not walked from here; only its existence and the
        // overrides against its root are checked. If its root is a placement too, EffectiveNode
        // follows the chain to the node that has the components, and the overrides are skipped
        // when that chain leads nowhere.
        const ContentTemplate* placed = _set.FindContentTemplate(node.templateName);
        if (!placed) {
            Error(node.path + "/template: expected a template name, got \"" + node.templateName +
                  "\" (no template has that name)");
        } else if (const ObjectNode* inner = EffectiveNode(_set, &placed->Root())) {
            // Overrides refer to paths inside the placed template, as its own fields do.
            for (const auto& [type, fields] : node.overrides) {
                const std::string path = node.overridesPath + "/" + type;
                bool has = false;
                for (const auto& c : inner->components) has = has || c.type == type;
                if (!has) {
                    Error(path + ": template \"" + node.templateName + "\" has no " + type + " component at its root");
                    continue;
                }
                CheckFields(type, fields, path, Scope{inner, nullptr});
            }
        }
    }
    for (const auto& c : node.components) CheckFields(c.type, c.fields, c.path, scope);
    // Children added to a placement keep the outer scope, so their paths start where those of the
    // surrounding file do.
    for (const auto& child : node.children) CheckNode(child, scope);
}

// Serves both component entries and overrides. The probe is never attached to an object and is
// dropped at the end, but it has to outlive the CheckRef calls, which can write through the
// references into it.
void TemplateValidator::CheckFields(const std::string& type, const nlohmann::json& fields, const std::string& path,
                                    const Scope& scope) {
    const auto* factory = _set.Types().FindComponent(type);
    if (!factory) return Error(path + ": unknown component type \"" + type + "\"");
    std::unique_ptr<Component> probe = (*factory)();
    JsonFieldReader reader(_file, _errors);
    reader.Read(fields, path, *probe);
    for (auto& ref : reader.Refs()) CheckRef(ref, scope);
    std::vector<std::string> problems;
    // Runs after Read, so the component judges the names it was just given rather than its
    // defaults.
    probe->CheckContentNames(_set.Catalogs(), problems);
    for (const auto& p : problems) Error(path + "/" + p);
}

void TemplateValidator::CheckRef(ContentRef& ref, const Scope& scope) {
    if (ref.kind == ContentRef::Kind::Asset || ref.kind == ContentRef::Kind::Template) {
        std::string error;
        if (!ResolveNamedRef(_set, ref, error)) Error(error);
        return;
    }
    // Only for the wording of the errors, to match where Resolve searches.
    const char* where = scope.sceneRoots ? "this scene" : "this template";
    const ObjectNode* target = Resolve(scope, ref.target);
    if (!target) {
        Error(ref.jsonPath + ": expected a path to an object in " + where + ", got \"" + ref.target +
              "\" (nothing there)");
        return;
    }
    // An Object reference accepts any target, so finding one is enough.
    if (ref.kind == ContentRef::Kind::Object) return;
    // The target's components as they will be built; try each against the field's type.
    const ObjectNode* effective = EffectiveNode(_set, target);
    if (effective)
        for (const auto& c : effective->components)
            if (const auto* factory = _set.Types().FindComponent(c.type)) {
                // A fresh instance goes through the same acceptComponent test that ResolveAll
                // uses, instead of a comparison of type names. Types without a factory are passed
                // over.
                std::unique_ptr<Component> probe = (*factory)();
                if (ref.acceptComponent(probe.get())) {
                    ref.acceptComponent(nullptr);  // leave no pointer to the probe behind
                    return;
                }
            }
    // Also reached when EffectiveNode gave null, because the target's placements lead to no real
    // node.
    Error(ref.jsonPath + ": expected a path to an object with a " + ref.typeName + ", got \"" + ref.target +
          "\" (it has none)");
}

}  // namespace Engine

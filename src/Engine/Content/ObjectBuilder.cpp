/*
 * Builds live objects from descriptions in two passes. BuildNode and BuildPlacement call each
 * other down the tree, creating objects and reading component fields, while references and active
 * flags are only queued. ResolveAll then works through those queues, once every possible target
 * exists. Problems go to _errors and the build carries on with whatever it still can make.
 */
#include "Engine/Content/ObjectBuilder.h"

#include "Engine/Content/ContentSet.h"
#include "Engine/Content/NodePaths.h"
#include "Engine/Content/TemplateValidator.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/SceneManager.h"

namespace Engine {

GameObject* ObjectBuilder::BuildTemplate(const ContentTemplate& t, Transform* parent) {
    // Held until the function returns, so it closes after ResolveAll and nothing wakes with its
    // references still unset.
    SceneManager::ConstructionScope scope(_scenes);
    // An empty Scope tells BuildNode to make the first object it creates the start of all paths in
    // this template.
    GameObject* go = BuildNode(t.Root(), t.File(), parent, Scope{}, 0);
    ResolveAll();
    return go;
}

void ObjectBuilder::BuildScene(const std::vector<ObjectNode>& roots, const std::string& file) {
    SceneManager::ConstructionScope scope(_scenes);
    for (const auto& r : roots) {
        // Scene objects refer to each other by paths from the scene's roots.
        GameObject* go = BuildNode(r, file, nullptr, Scope{nullptr, true}, 0);
        // Resolve searches this list, so it must be filled before ResolveAll runs. A root whose
        // placement failed is null and left out; the other roots are still built.
        if (go) _sceneRoots.push_back(go);
    }
    ResolveAll();
}

// Writes only the settings the node really gives. That lets BuildPlacement run it over a finished
// template root: a placement with just a position moves the object and keeps the template's layer,
// tag and scale.
void ObjectBuilder::ApplySettings(const ObjectNode& node, GameObject* go) {
    if (!node.name.empty()) go->SetName(node.name);
    // An unknown layer name comes back negative and falls to layer 0 here; TemplateValidator is
    // what reports it.
    if (node.layer) go->SetLayer(std::max(0, LayerTable::In(_set.Catalogs()).NameToLayer(*node.layer)));
    if (node.tag) go->SetTag(*node.tag);
    Transform* t = go->Transform();
    if (node.position) t->SetLocalPosition(*node.position);
    if (node.rotation) t->SetLocalRotation(Quaternion::AngleAxisZ(*node.rotation));
    if (node.scale) t->SetLocalScale(*node.scale);
    // Queued in call order, and a placement's settings come after those of the template it places.
    // If the template's root says false and the placement says true, the object ends up active.
    if (node.active) _activeFlags.emplace_back(go, *node.active);
}

// Returns null only when the node is a placement that failed. Children get the same scope and
// depth as their parent: only BuildPlacement raises the depth, and only the topmost object of a
// template sets scope.root.
GameObject* ObjectBuilder::BuildNode(const ObjectNode& node, const std::string& file, Transform* parent, Scope scope,
                                     int depth) {
    GameObject* go = nullptr;
    if (node.IsPlacement()) {
        go = BuildPlacement(node, file, parent, depth);
        if (!go) return nullptr;
    } else {
        go = _scenes.CreateGameObject(node.name, parent);
        ApplySettings(node, go);
    }
    // Inside a template, paths start at the template's root: the first object built.
    if (!scope.root && !scope.sceneRoots) scope.root = go;
    const Scope own = scope;
    for (const auto& c : node.components) {
        const auto* factory = _set.Types().FindComponent(c.type);
        if (!factory) {
            _errors.push_back(file + ": " + c.path + ": unknown component type \"" + c.type + "\"");
            continue;
        }
        std::unique_ptr<Component> component = (*factory)();
        // The object takes ownership, so the raw pointer is what remains for reading the fields.
        Component* raw = go->AddComponent(std::move(component));
        ReadFields(*raw, c.fields, c.path, file, own);
    }
    // A child that fails has already added its error, so the result is ignored and its siblings
    // are still built.
    for (const auto& child : node.children) BuildNode(child, file, go->Transform(), own, depth);
    return go;
}

// Builds the template's whole tree first, then lays this node's settings and overrides over its
// root, so the outer values win. In a chain of placements the innermost is applied first.
GameObject* ObjectBuilder::BuildPlacement(const ObjectNode& node, const std::string& file, Transform* parent,
                                          int depth) {
    const ContentTemplate* placed = _set.FindContentTemplate(node.templateName);
    // The depth test ends the recursion when a template places itself, directly or through others:
    // depths 0 to 32 are built and 33 gives the error.
    if (!placed || depth > static_cast<int>(MaxPlacementDepth)) {
        _errors.push_back(file + ": " + node.path + "/template: cannot place template \"" + node.templateName + "\"");
        return nullptr;
    }
    // The fresh Scope makes the template's own references start at its own root, not at the object
    // it is placed under.
    GameObject* go = BuildNode(placed->Root(), placed->File(), parent, Scope{}, depth + 1);
    if (!go) return nullptr;
    ApplySettings(node, go);
    // Only the first component of the named type is overridden. A type the root lacks is passed
    // over without an error here; TemplateValidator reports it.
    for (const auto& [type, fields] : node.overrides)
        for (const auto& c : go->Components())
            if (c->TypeName() == type) {
                // Paths in overrides start at the placed root, like the template's own. Their
                // references are queued behind the template's, so they are also resolved later.
                ReadFields(*c, fields, node.overridesPath + "/" + type, file, Scope{go, false});
                break;
            }
    return go;
}

void ObjectBuilder::ReadFields(Component& c, const nlohmann::json& fields, const std::string& path,
                               const std::string& file, Scope scope) {
    JsonFieldReader reader(file, _errors);
    reader.Read(fields, path, c);
    // The target may be a later sibling or another scene root that is not built yet, so each
    // reference waits with the scope and file it needs afterwards.
    for (auto& ref : reader.Refs()) _pending.push_back({std::move(ref), scope, file});
}

GameObject* ObjectBuilder::Resolve(const Scope& scope, const std::string& path) const {
    if (scope.root) {
        if (path == ".") return scope.root;
        Transform* t = scope.root->Transform()->Find(path);
        return t ? t->GameObject() : nullptr;
    }
    auto parts = SplitPath(path);
    for (GameObject* r : _sceneRoots)
        if (r->Name() == parts[0]) {
            if (parts.size() == 1) return r;
            // Drops the root's name and its slash: for "Shop/Stock/Slot1" the first part has 4
            // characters, so Find gets "Stock/Slot1" from offset 5.
            Transform* t = r->Transform()->Find(path.substr(parts[0].size() + 1));
            return t ? t->GameObject() : nullptr;
        }
    return nullptr;
}

// A reference that can't be resolved adds one error and the loop goes on with the next.
void ObjectBuilder::ResolveAll() {
    for (auto& p : _pending) {
        ContentRef& ref = p.ref;
        std::string error;
        switch (ref.kind) {
            case ContentRef::Kind::Asset:
            case ContentRef::Kind::Template:
                if (!ResolveNamedRef(_set, ref, error)) _errors.push_back(p.file + ": " + error);
                break;
            case ContentRef::Kind::Object:
            case ContentRef::Kind::Component: {
                GameObject* target = Resolve(p.scope, ref.target);
                if (!target) {
                    _errors.push_back(p.file + ": " + ref.jsonPath + ": nothing at \"" + ref.target + "\"");
                    break;
                }
                if (ref.kind == ContentRef::Kind::Object) {
                    ref.setObject(target);
                    break;
                }
                bool found = false;
                // acceptComponent both tests the component and stores it in the field, so the
                // search stops at the first one accepted.
                for (const auto& c : target->Components())
                    if (ref.acceptComponent(c.get())) {
                        found = true;
                        break;
                    }
                if (!found)
                    _errors.push_back(p.file + ": " + ref.jsonPath + ": no " + ref.typeName + " at \"" + ref.target +
                                      "\"");
                break;
            }
        }
    }
    _pending.clear();
    // Active flags last, so a switched-off object still gets all its fields before it ever wakes.
    for (auto& [go, active] : _activeFlags) go->SetActive(active);
    _activeFlags.clear();
}

}  // namespace Engine

/*
 * Follows slash-separated child names through object descriptions, without any built objects.
 * FindNode and FindSceneNode differ only in where the first name is looked up; both then use Walk,
 * which takes one step per name and looks into a placed template when the node's own children have
 * no match.
 */
#include "Engine/Content/NodePaths.h"

#include "Engine/Content/ContentSet.h"

namespace Engine {

// Returns at least one part, which FindSceneNode needs for parts[0]: "Stock/Slot1" gives two
// parts, "" gives one empty part, and "Stock/" gives "Stock" and an empty part.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

const ObjectNode* EffectiveNode(const ContentSet& set, const ObjectNode* node) {
    for (int depth = 0; node && node->IsPlacement(); ++depth) {
        if (depth > 32) return nullptr;  // a placement loop; reported elsewhere
        const ContentTemplate* t = set.FindContentTemplate(node->templateName);
        node = t ? &t->Root() : nullptr;
    }
    return node;
}

namespace {
// A child by name: the node's own children first, then (for a placement) the placed template's.
const ObjectNode* ChildOf(const ContentSet& set, const ObjectNode& node, const std::string& name) {
    if (const ObjectNode* c = node.Child(name)) return c;
    if (!node.IsPlacement()) return nullptr;
    const ObjectNode* inner = EffectiveNode(set, &node);
    return inner ? inner->Child(name) : nullptr;
}

const ObjectNode* Walk(const ContentSet& set, const ObjectNode* node, const std::vector<std::string>& parts,
                       size_t from) {
    for (size_t i = from; node && i < parts.size(); ++i) {
        // An empty part, as in "Stock//Slot1" or a trailing slash, names nothing. Without this
        // test it could match a child whose name was left empty.
        if (parts[i].empty()) return nullptr;
        node = ChildOf(set, *node, parts[i]);
    }
    return node;
}
}  // namespace

const ObjectNode* FindNode(const ContentSet& set, const ObjectNode& root, const std::string& path) {
    if (path == ".") return &root;
    return Walk(set, &root, SplitPath(path), 0);
}

const ObjectNode* FindSceneNode(const ContentSet& set, const std::vector<ObjectNode>& roots, const std::string& path) {
    auto parts = SplitPath(path);
    // The first root with the name decides; a later root of the same name is not tried.
    for (const auto& r : roots)
        if (r.name == parts[0]) return Walk(set, &r, parts, 1);
    return nullptr;
}

}  // namespace Engine

#pragma once
// Following child paths ("Stock/Slot1") through object descriptions, looking through template
// placements into the placed template's own children, as the built tree will have them.
#include <string>
#include <vector>

#include "Engine/Content/ObjectNode.h"

namespace Engine {

class ContentSet;

// The description whose components a placement's root really has (follows placement chains).
const ObjectNode* EffectiveNode(const ContentSet& set, const ObjectNode* node);
// "." is `root` itself. Null when the path names nothing.
const ObjectNode* FindNode(const ContentSet& set, const ObjectNode& root, const std::string& path);
// For scenes: the first name is one of the scene's root objects.
const ObjectNode* FindSceneNode(const ContentSet& set, const std::vector<ObjectNode>& roots, const std::string& path);
std::vector<std::string> SplitPath(const std::string& path);

}  // namespace Engine

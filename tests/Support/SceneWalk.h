#pragma once
// Walking a built scene in tests: an object's path from its root ("Stage/Kitchen/Sign") and
// a visit of an object and everything under it.
#include <functional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

namespace TestSupport {

inline std::string PathOf(const Engine::GameObject* go) {
    std::string path = go->Name();
    for (auto* t = go->Transform()->Parent(); t; t = t->Parent()) path = t->GameObject()->Name() + "/" + path;
    return path;
}

inline void Walk(Engine::GameObject* go, const std::function<void(Engine::GameObject*)>& visit) {
    visit(go);
    for (auto* child : go->Transform()->Children()) Walk(child->GameObject(), visit);
}

}  // namespace TestSupport

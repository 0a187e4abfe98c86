/*
 * Resolves a slash-separated path to an object and presses the control on it. FindByPath picks the
 * object, preferring one that is active in the hierarchy. TapButtonAtPath then turns down a
 * missing object, one without a Selectable and a hidden one, in that order, before it calls Tap,
 * whose own refusal is the last check.
 */
#include "Engine/UI/TapByPath.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/UI/Selectable.h"

namespace Engine::UI {

GameObject* FindByPath(SceneManager& scenes, std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    // For "/Canvas/Panel/Close" the root name is "Canvas" and the rest "Panel/Close". Without a
    // slash the whole path names the root and the rest stays empty.
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string rest = slash == std::string_view::npos ? std::string() : std::string(path.substr(slash + 1));
    GameObject* fallback = nullptr;
    for (Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()}) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->IsDestroyRequested() || root->Name() != rootName) continue;
            GameObject* found = root;
            if (!rest.empty()) {
                Transform* t = root->Transform()->Find(rest);
                found = t ? t->GameObject() : nullptr;
            }
            if (!found || found->IsDestroyRequested()) continue;
            if (found->ActiveInHierarchy()) return found;
            // The first hidden match is kept while the search goes on, so TapButtonAtPath can
            // report "hidden" instead of "no object".
            if (!fallback) fallback = found;
        }
    }
    return fallback;
}

bool TapButtonAtPath(SceneManager& scenes, const std::string& path) {
    GameObject* object = FindByPath(scenes, path);
    if (!object) {
        Log::Warning("tap: no object at '" + path + "'");
        return false;
    }
    auto* control = object->GetComponent<Selectable>();
    if (!control) {
        Log::Warning("tap: '" + path + "' has no button");
        return false;
    }
    if (!object->ActiveInHierarchy()) {
        Log::Warning("tap: '" + path + "' is hidden");
        return false;
    }
    if (!control->Tap()) {
        Log::Warning("tap: '" + path + "' cannot be pressed now");
        return false;
    }
    return true;
}

}  // namespace Engine::UI

#pragma once
// Scripted input: "tap" a control by where it sits in the scene, e.g. "Canvas/Panel/Close"
// (slash-separated object names from a root object). The tap takes the same checks as a
// finger: the object and its canvas are shown and the control is interactable.
#include <string>
#include <string_view>

namespace Engine {

class GameObject;
class SceneManager;

namespace UI {

// The object at a slash-separated path from a root of the active or the kept scene; with
// several candidates, a shown one wins. Null when nothing is there.
GameObject* FindByPath(SceneManager& scenes, std::string_view path);

// True when a control was tapped; otherwise logs why not and returns false.
bool TapButtonAtPath(SceneManager& scenes, const std::string& path);

}  // namespace UI
}  // namespace Engine

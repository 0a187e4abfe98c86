#pragma once
// Every loaded animator controller by name (the file stem: content/animations/player.json is
// "player"). The content loader fills it at start; animators look their controller up here.
#include <map>
#include <string>
#include <vector>

#include "Engine/Animation/AnimatorController.h"

namespace Engine {

class AnimatorControllerLibrary {
public:
    static void Register(AnimatorControllerPtr controller);
    static AnimatorControllerPtr Find(const std::string& name);
    static void Clear();
    // Loads every *.json of a folder; returns false and appends messages when any is broken
    // (the good ones are still registered).
    static bool LoadFolder(const std::string& folder, std::vector<std::string>& errors);

private:
    static std::map<std::string, AnimatorControllerPtr>& Map();
};

}  // namespace Engine

#pragma once
// Every loaded animator controller by name (the file stem: content/animations/player.json is
// "player"). A content set fills its own library when it loads; animators look their
// controller up in the current world's (Current()).
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "Engine/Animation/AnimatorController.h"

namespace Engine {

struct SectionFile;

class AnimatorControllerLibrary {
public:
    void Register(AnimatorControllerPtr controller);
    AnimatorControllerPtr Find(const std::string& name) const;
    void Clear() { _controllers.clear(); }
    // Loads every *.json of a folder; returns false and appends messages when any is broken
    // (the good ones are still registered).
    bool LoadFolder(const std::string& folder, std::vector<std::string>& errors);

    static AnimatorControllerLibrary& Current();
    // The loader of its content section (see ContentSections): the file stem names the controller.
    static void LoadSection(const nlohmann::json& doc, const SectionFile& file, std::vector<std::string>& errors);

private:
    std::map<std::string, AnimatorControllerPtr> _controllers;
};

}  // namespace Engine

#pragma once
// Reads and checks one animator controller. Errors name the file, the JSON pointer and the
// problem: "content/animations/player.json: /states/1/clip/frames/0: expected a string".
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "Engine/Animation/AnimatorController.h"

namespace Engine {

class AnimatorControllerLoader {
public:
    // `file` is the path used in messages; `name` becomes the controller's name. Returns null
    // when anything is wrong, after listing every problem found.
    static AnimatorControllerPtr Load(const nlohmann::json& json, const std::string& file, const std::string& name,
                                      std::vector<std::string>& errors);
};

}  // namespace Engine

#include "App/StagePlaces.h"

namespace App {

std::map<std::string, Places> StagePlaces(const Engine::SceneManager& /*scenes*/) {
    // The buildings and hunting zones report their places here as they come on the stage.
    return {};
}

std::optional<Engine::Vector2> FindPlace(const Engine::SceneManager& scenes, const std::string& name) {
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    const auto all = StagePlaces(scenes);
    const auto owner = all.find(name.substr(0, slash));
    if (owner == all.end()) return std::nullopt;
    const auto place = owner->second.find(name.substr(slash + 1));
    if (place == owner->second.end()) return std::nullopt;
    return place->second;
}

}  // namespace App

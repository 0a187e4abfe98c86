#pragma once
// The `buildings` and `huntingZones` parts of the state dump: every kitchen, stand and the desk
// by building key, every hunting zone by hunting-zone key, with their unlock state, their
// named places and what they hold. Keep the format stable; README.md documents it.
#include <nlohmann/json.hpp>

namespace Engine {
class SceneManager;
}

namespace App {

// An object keyed by building key; empty without a building controller.
nlohmann::json BuildingsDump(Engine::SceneManager& scenes);
// An object keyed by hunting-zone key; empty without a hunting-zone controller.
nlohmann::json HuntingZonesDump(Engine::SceneManager& scenes);

}  // namespace App

#pragma once
// The `monsters` part of the state dump: every monster alive in a hunting zone, zone by zone
// in key order. Keep the format stable; README.md documents it.
#include <nlohmann/json.hpp>

namespace Engine {
class SceneManager;
}

namespace App {

// A list of {zone, position, health, state}; empty without a hunting-zone controller.
nlohmann::json MonstersDump(Engine::SceneManager& scenes);

}  // namespace App

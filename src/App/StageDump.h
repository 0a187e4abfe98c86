#pragma once
// The `stage` and `upgrades` parts of the state dump: the running stage (its level and scene)
// and every upgradable building's three levels by building key. Keep the format stable;
// README.md documents it.
#include <nlohmann/json.hpp>

namespace Engine {
class SceneManager;
}

namespace App {

// {"level": the stage root's level (0 without one), "scene": the active scene's name}.
nlohmann::json StageDump(Engine::SceneManager& scenes);
// Building key -> {"level", "option1", "option2"}: the levels in use, of the kitchens and the
// desk the stage has built; empty without a building controller.
nlohmann::json UpgradesDump(Engine::SceneManager& scenes);

}  // namespace App

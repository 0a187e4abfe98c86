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
// What the upgrade panel of each upgradable building would offer now, by building key:
// {"option1": {"cost": gold, "open": bool}, "option2": {"cost": red gems, "open": bool}}, where
// "open" is false at the top level or while the building's level holds the option back (what
// the balances cover is left to the reader).
nlohmann::json UpgradeOffersDump(Engine::SceneManager& scenes);

}  // namespace App

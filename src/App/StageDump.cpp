/*
 * Writes parts of the running stage as JSON: its level and scene name, the levels of its
 * upgradable buildings, and the cost and state of their two options. Each function finds its
 * controller anew on every call and keeps nothing in between. Both building dumps use the keys of
 * the controller's building map, so their entries can be matched. Without a controller the level
 * is 0 and the building dumps are empty objects.
 */
#include "App/StageDump.h"

#include "Buildings/BuildingZone.h"
#include "Buildings/Stats/UpgradableBuildingStatsModule.h"
#include "Buildings/Upgrade/IUpgradableBuilding.h"
#include "Engine/Core/SceneManager.h"
#include "Stages/BuildingController.h"
#include "Stages/StageController.h"

namespace App {

nlohmann::json StageDump(Engine::SceneManager& scenes) {
    StageController* stage = scenes.FindObjectOfType<StageController>();
    return {{"level", stage ? stage->CustomSettings().StageLevel : 0},
            {"scene", scenes.ActiveScene().Name()}};
}

nlohmann::json UpgradesDump(Engine::SceneManager& scenes) {
    nlohmann::json out = nlohmann::json::object();
    const auto* buildings = scenes.FindObjectOfType<BuildingController>();
    if (!buildings) return out;
    for (const auto& [key, building] : buildings->Buildings()) {
        // The cast gives null for a building that is not upgradable. Such a building, or one
        // without a stats module, is left out rather than written with zeros.
        auto* upgradable = dynamic_cast<IUpgradableBuilding*>(building.Get());
        const UpgradableBuildingStatsModule* stats = upgradable ? upgradable->UpgradeStatsModule() : nullptr;
        if (!stats) continue;
        out[key] = {{"level", stats->CurrentBuildingLevel()},
                    {"option1", stats->CurrentBuildingOption1Level()},
                    {"option2", stats->CurrentBuildingOption2Level()}};
    }
    return out;
}

nlohmann::json UpgradeOffersDump(Engine::SceneManager& scenes) {
    using Block = UpgradableBuildingStatsModule::EUpgradeBlock;
    nlohmann::json out = nlohmann::json::object();
    const auto* buildings = scenes.FindObjectOfType<BuildingController>();
    if (!buildings) return out;
    // A lack of currency still counts as open, so an option blocked only by its price dumps true
    // beside its cost; any other block gives false.
    const auto open = [](Block block) { return block == Block::None || block == Block::NotEnoughCurrency; };
    for (const auto& [key, building] : buildings->Buildings()) {
        auto* upgradable = dynamic_cast<IUpgradableBuilding*>(building.Get());
        const UpgradableBuildingStatsModule* stats = upgradable ? upgradable->UpgradeStatsModule() : nullptr;
        if (!stats) continue;
        out[key] = {{"option1", {{"cost", stats->RequiredGoldToUpgradeBuildingOption1}, {"open", open(stats->Option1Block())}}},
                    {"option2", {{"cost", stats->RequiredGoldToUpgradeBuildingOption2}, {"open", open(stats->Option2Block())}}}};
    }
    return out;
}

}  // namespace App

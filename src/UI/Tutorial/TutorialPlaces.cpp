/*
 * Turns a "zone/place" name into a world point by looking the zone up on the running stage and
 * asking for a place under its root object. Find gives one point for the zone named, while
 * OtherPads walks the same buildings and hunting zones for the pads of the other locked ones.
 * Nothing is kept between calls, so the answer changes as soon as a zone opens.
 */
#include "UI/Tutorial/TutorialPlaces.h"

#include "Buildings/BuildingZone.h"
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Buildings/ZonePlaces.h"
#include "Engine/Core/GameObject.h"
#include "Managers/GameManager.h"
#include "Stages/BuildingController.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneController.h"
#include "Stages/StageController.h"

namespace {

// The root of the building or hunting zone listed under `key` on the running stage.
const Engine::GameObject* ZoneRoot(const std::string& key) {
    GameManager* game = GameManager::InstanceIfAny();
    const StageController* stage = game ? game->stageController.Get() : nullptr;
    if (!stage) return nullptr;
    // Buildings come first, so a key listed in both maps gives the building; an entry whose zone
    // no longer exists falls through to the hunting zones.
    if (const BuildingController* buildings = stage->BuildingController()) {
        const auto& all = buildings->Buildings();
        if (auto it = all.find(key); it != all.end())
            if (const BuildingZone* zone = it->second.Get()) return zone->GameObject();
    }
    if (const HuntingZoneController* hunting = stage->HuntingZoneController()) {
        const auto& all = hunting->HuntingZones();
        if (auto it = all.find(key); it != all.end())
            if (const HuntingZone* zone = it->second.Get()) return zone->GameObject();
    }
    return nullptr;
}

// A zone with an unlock pad that has not opened yet (the desk has none: it is always open).
bool Locked(const Engine::GameObject& root) {
    const UnlockZoneModule* pad = root.GetComponentInChildren<UnlockZoneModule>(true);
    return pad && pad->ActiveStatus() != EActiveStatus::Active;
}

}  // namespace

std::vector<Engine::Vector3> TutorialPlaces::OtherPads(const std::string& name) {
    std::vector<Engine::Vector3> pads;
    GameManager* game = GameManager::InstanceIfAny();
    const StageController* stage = game ? game->stageController.Get() : nullptr;
    if (!stage) return pads;
    // "KitchenA_A/unlock" gives "KitchenA_A"; a name without a slash stays whole, since substr
    // with npos takes everything.
    const std::string own = name.substr(0, name.rfind('/'));
    auto add = [&](const std::string& key, const Engine::GameObject* root) {
        // Open zones are left out, and a locked one whose unlock place can't be found adds no
        // point.
        if (key == own || !root || !Locked(*root)) return;
        if (auto pad = ZonePlaces::Find(*root, ZonePlaces::Unlock)) pads.push_back(*pad);
    };
    if (const BuildingController* buildings = stage->BuildingController())
        for (const auto& [key, zone] : buildings->Buildings())
            if (const BuildingZone* building = zone.Get()) add(key, building->GameObject());
    if (const HuntingZoneController* hunting = stage->HuntingZoneController())
        for (const auto& [key, zone] : hunting->HuntingZones())
            if (const HuntingZone* ground = zone.Get()) add(key, ground->GameObject());
    return pads;
}

std::optional<Engine::Vector3> TutorialPlaces::Find(const std::string& name) {
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    const Engine::GameObject* root = ZoneRoot(name.substr(0, slash));
    if (!root) return std::nullopt;
    // If the locked zone has no unlock place to find, the place the step names is tried after all.
    if (Locked(*root))
        if (auto pad = ZonePlaces::Find(*root, ZonePlaces::Unlock)) return pad;
    // In "KitchenA_A/playerTrade" the slash is at 10, so the place starts at 11.
    return ZonePlaces::Find(*root, std::string_view(name).substr(slash + 1));
}

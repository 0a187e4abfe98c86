/*
 * Gathers the named world points of the stage's buildings and hunting zones and finds one by its
 * "key/place" name. Nothing is kept between calls: each lookup goes through the scene's
 * controllers again and builds the whole map, so an answer holds for the stage as it was at that
 * moment.
 */
#include "App/StagePlaces.h"

#include "Buildings/BuildingZone.h"
#include "Buildings/ZonePlaces.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Stages/BuildingController.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneController.h"

namespace App {

namespace {

Places PlacesOf(const Engine::GameObject& root) {
    Places out;
    // A name the object has no point for gets no entry, so callers must expect missing keys.
    for (std::string_view name : PlaceNames)
        if (const auto at = ZonePlaces::Find(root, name)) out.emplace(std::string(name), Engine::Vector2{at->x, at->y});
    return out;
}

}  // namespace

std::map<std::string, Places> StagePlaces(const Engine::SceneManager& scenes) {
    // Each building and hunting zone by the key its controller lists it under.
    std::map<std::string, Places> all;
    if (const auto* buildings = scenes.FindObjectOfType<BuildingController>())
        for (const auto& [key, building] : buildings->Buildings())
            if (const BuildingZone* zone = building.Get()) all.emplace(key, PlacesOf(*zone->GameObject()));
    // Since emplace keeps an existing entry, a building wins over a hunting zone with the same
    // key.
    if (const auto* hunting = scenes.FindObjectOfType<HuntingZoneController>())
        for (const auto& [key, zoneRef] : hunting->HuntingZones())
            if (const HuntingZone* zone = zoneRef.Get()) all.emplace(key, PlacesOf(*zone->GameObject()));
    return all;
}

std::optional<Engine::Vector2> FindPlace(const Engine::SceneManager& scenes, const std::string& name) {
    // Splits at the last slash: "KitchenA_A/playerTrade" gives key "KitchenA_A" and place
    // "playerTrade".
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

/*
 * Turns the live buildings and hunting zones into JSON objects by asking the scene's controllers
 * for them at the moment of the call; nothing is kept between calls. Each of the two public
 * functions finds its controller, walks its keyed entries, skips those whose object is gone, and
 * builds one record per entry. Both kinds of record share the helpers for positions and named
 * places, and both report unlock progress as gold paid, gold required and coins still on their way
 * to the pad.
 */
#include "App/EconomyDump.h"

#include <algorithm>
#include <map>
#include <string>

#include "Buildings/BuildingZone.h"
#include "Buildings/Inventories/KitchenMaterialInventoryModule.h"
#include "Buildings/Inventories/KitchenProductInventoryModule.h"
#include "Buildings/Inventories/ManagementDeskInventoryModule.h"
#include "Buildings/Inventories/StandInventoryModule.h"
#include "Buildings/Kitchen.h"
#include "Buildings/ManagementDesk.h"
#include "Buildings/Production/KitchenProductModule.h"
#include "Buildings/Stand.h"
#include "Buildings/Unlock/HuntingZoneUnlockZoneModule.h"
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Buildings/ZonePlaces.h"
#include "Engine/Core/Enum.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Stages/BuildingController.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneController.h"

namespace App {

namespace {

nlohmann::json XY(Engine::Vector3 v) { return nlohmann::json::array({v.x, v.y}); }

// A store's book as item key -> count; the book of a store that was never built is empty.
nlohmann::json Book(const InventoryModule* store) {
    nlohmann::json out = nlohmann::json::object();
    if (!store) return out;
    for (const auto& [key, count] : store->Inventory()) out[key] = count;
    return out;
}

// A name that is not found under this root gets no entry at all, so a reader must test for the key
// and not expect a null or a zero position.
nlohmann::json Places(const Engine::GameObject& root) {
    nlohmann::json out = nlohmann::json::object();
    for (std::string_view name : ZonePlaces::Names)
        if (const auto at = ZonePlaces::Find(root, name)) out[std::string(name)] = XY(*at);
    return out;
}

// The fields are the same for every kind of building: the casts below fill in what a kind has, and
// the defaults stand for the rest. A building that is no kitchen, stand or desk therefore reports
// empty books, not producing and progress 0.
nlohmann::json BuildingDump(BuildingZone& building) {
    nlohmann::json b;
    b["position"] = XY(building.Transform()->Position());
    b["places"] = Places(*building.GameObject());
    const InventoryModule* input = nullptr;
    const InventoryModule* output = nullptr;
    bool producing = false;
    float progress = 0.f;
    if (auto* unlockable = dynamic_cast<UnlockableBuildingZone*>(&building)) {
        b["status"] = Engine::EnumToString(unlockable->ActiveStatus());
        b["paid"] = unlockable->CurrentGoldForUnlock();
        b["required"] = unlockable->RequiredGoldForUnlock();
        const UnlockZoneModule* pad = unlockable->UnlockZoneModule();
        b["sent"] = pad ? pad->CoinsOnTheirWay() : 0;
    } else {
        // The desk is always open and costs nothing.
        b["status"] = Engine::EnumToString(EActiveStatus::Active);
        b["paid"] = 0;
        b["required"] = 0;
        b["sent"] = 0;
    }
    if (auto* kitchen = dynamic_cast<Kitchen*>(&building)) {
        input = kitchen->MaterialInventory();
        output = kitchen->ProductInventory();
        if (const KitchenProductModule* production = kitchen->ProductModule()) {
            producing = production->IsProcessing();
            const float leadTime = production->ProductLeadTime();
            // A share of the lead time from 0 to 1: 3 seconds into a lead time of 12 gives 0.25.
            // The test for a positive lead time prevents a division by zero, and the clamp holds
            // the share at 1 when the elapsed time runs past the lead time.
            if (producing && leadTime > 0.f) progress = std::clamp(production->ElapsedTime() / leadTime, 0.f, 1.f);
        }
    } else if (auto* stand = dynamic_cast<Stand*>(&building)) {
        // One store serves as both sides, so its goods show up under input and output alike;
        // adding the two books together would count them twice.
        input = output = stand->Inventory();
    } else if (auto* desk = dynamic_cast<ManagementDesk*>(&building)) {
        input = output = desk->Inventory();
    }
    b["input"] = Book(input);
    b["output"] = Book(output);
    b["producing"] = producing;
    b["progress"] = progress;
    return b;
}

}  // namespace

nlohmann::json BuildingsDump(Engine::SceneManager& scenes) {
    nlohmann::json out = nlohmann::json::object();
    auto* controller = scenes.FindObjectOfType<BuildingController>();
    if (!controller) return out;
    for (const auto& [key, building] : controller->Buildings())
        if (BuildingZone* zone = building.Get()) out[key] = BuildingDump(*zone);
    return out;
}

nlohmann::json HuntingZonesDump(Engine::SceneManager& scenes) {
    nlohmann::json out = nlohmann::json::object();
    auto* controller = scenes.FindObjectOfType<HuntingZoneController>();
    if (!controller) return out;
    std::map<std::string, int> dropped;
    // One pass over the drops gives the count for every zone: drops with the keys A, A, B leave A
    // at 2 and B at 1. A drop whose zone is not written below appears nowhere in the result.
    for (const HuntingZoneController::DropItem& drop : controller->DroppedItems()) ++dropped[drop.ZoneKey];
    for (const auto& [key, zoneRef] : controller->HuntingZones()) {
        HuntingZone* zone = zoneRef.Get();
        if (!zone) continue;
        nlohmann::json z;
        z["status"] = Engine::EnumToString(zone->ActiveStatus());
        z["position"] = XY(zone->Transform()->Position());
        z["places"] = Places(*zone->GameObject());
        z["paid"] = zone->CurrentGoldForUnlock();
        z["required"] = zone->RequiredGoldForUnlock();
        const UnlockZoneModule* pad = zone->UnlockZoneModule();
        z["sent"] = pad ? pad->CoinsOnTheirWay() : 0;
        const auto count = dropped.find(key);
        z["dropped"] = count == dropped.end() ? 0 : count->second;
        out[key] = std::move(z);
    }
    return out;
}

}  // namespace App

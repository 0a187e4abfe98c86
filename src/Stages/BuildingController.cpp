/*
 * Spawns the stage's buildings from the level templates, hands each the item factory and lists it
 * by key. RegisterReference must run first, since it fills the list that Initialize walks later.
 * Each spawn point is paired with the template at the same index, and every spawned object passes
 * through InstantiateBuilding and then SetUpBuilding.
 */
#include "Stages/BuildingController.h"

#include "Buildings/BuildingZone.h"
#include "Buildings/IKitchen.h"
#include "Buildings/IManagementDesk.h"
#include "Buildings/IStand.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Reflect.h"
#include "Items/IItemFactory.h"
#include "Managers/DataManager.h"
#include "Stages/SpawnAtPoint.h"

namespace {
// A list shorter than its spawn points leaves the extra points empty.
const Engine::Prefab* TemplateAt(const std::vector<const Engine::Prefab*>& templates, size_t i) {
    // With two templates and three points, index 2 gives null instead of reading past the end.
    return i < templates.size() ? templates[i] : nullptr;
}
}  // namespace

void BuildingController::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "buildingSpawnData", buildingSpawnData); }

void BuildingController::RegisterReference(IItemFactory* itemFactory) {
    _itemFactory = itemFactory;
    const LevelTemplateSO* templates = DataManager::Instance()->levelTemplateSo;
    if (!templates) {
        Engine::Log::Warning("BuildingController: DataManager has no levelTemplateSo; the stage has no buildings");
        return;
    }
    for (size_t i = 0; i < buildingSpawnData.KitchenSpawner.size(); ++i)
        InstantiateBuilding(buildingSpawnData.KitchenSpawner[i].Get(), TemplateAt(templates->Kitchen, i), itemFactory);
    for (size_t i = 0; i < buildingSpawnData.StandSpawner.size(); ++i)
        InstantiateBuilding(buildingSpawnData.StandSpawner[i].Get(), TemplateAt(templates->Stand, i), itemFactory);
    InstantiateBuilding(buildingSpawnData.ManagementDeskSpawner.Get(), templates->ManagementDesk, itemFactory);
}

void BuildingController::InstantiateBuilding(const ObjectTrackingTargetModule* spawnPoint, const Engine::Prefab* prefab,
                                             IItemFactory* itemFactory) {
    Engine::GameObject* building = SpawnAtPoint(spawnPoint, prefab);
    if (!building) return;
    // Recorded before set-up, so an object that SetUpBuilding leaves unlisted is still held here.
    _spawnedBuildings.push_back(building);
    SetUpBuilding(building, itemFactory);
}

// The building's kind is found by casting its zone to each interface in turn, and the first match
// wins. A zone of no known kind gets no factory but can still be listed.
void BuildingController::SetUpBuilding(Engine::GameObject* building, IItemFactory* itemFactory) {
    BuildingZone* zone = building->GetComponent<BuildingZone>();
    if (!zone) return;
    // Kitchens and stands start at once; the desk waits for Initialize with everyone else.
    if (auto* kitchen = dynamic_cast<IKitchen*>(zone)) {
        kitchen->RegisterReference(itemFactory);
        kitchen->Initialize();
    } else if (auto* stand = dynamic_cast<IStand*>(zone)) {
        stand->RegisterReference(itemFactory);
        stand->Initialize();
    } else if (auto* desk = dynamic_cast<IManagementDesk*>(zone)) {
        desk->RegisterReference(itemFactory);
    }
    const std::string& key = zone->BuildingKey();
    if (key.empty()) {
        Engine::Log::Warning("BuildingController: " + building->Name() + " has no building key; it is not listed");
        return;
    }
    // The first building with a key keeps it. A later one stays spawned and has its references,
    // but Initialize does not reach it.
    if (_buildings.contains(key)) {
        Engine::Log::Warning("BuildingController: a second building with the key " + key + " is not listed");
        return;
    }
    // The map and the order list are filled together, so both hold the same buildings.
    _buildings.emplace(key, zone);
    _buildingOrder.emplace_back(zone);
}

// A building destroyed since it was listed reads as null through its Ref and is skipped.
void BuildingController::Initialize() {
    // In the order they were listed: kitchens, stands, then the desk.
    for (const Engine::Ref<BuildingZone>& building : _buildingOrder)
        if (BuildingZone* zone = building.Get()) zone->Initialize();
}

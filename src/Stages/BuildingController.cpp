#include "Stages/BuildingController.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Reflect.h"
#include "Items/IItemFactory.h"
#include "Managers/DataManager.h"
#include "Stages/SpawnAtPoint.h"

namespace {
// A list shorter than its spawn points leaves the extra points empty.
const Engine::Prefab* TemplateAt(const std::vector<const Engine::Prefab*>& templates, size_t i) {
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
    _spawnedBuildings.push_back(building);
    SetUpBuilding(building, itemFactory);
}

void BuildingController::SetUpBuilding(Engine::GameObject* /*building*/, IItemFactory* /*itemFactory*/) {
    // Building zones arrive with the kitchens, stands and desk: there a kitchen or stand gets
    // RegisterReference(itemFactory) and Initialize(), the desk RegisterReference only, and the
    // building is listed under its BuildingKey unless that key is taken.
}

void BuildingController::Initialize() {
    // Every listed building, in the order it was added, is initialised here once the building
    // zones exist (kitchens and stands for the second time, the desk for the first).
}

#include "Stages/HuntingZoneController.h"

#include "Creatures/IPlayer.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Reflect.h"
#include "Items/IItemFactory.h"
#include "Managers/DataManager.h"
#include "Stages/ICreatureController.h"
#include "Stages/SpawnAtPoint.h"

void HuntingZoneController::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_huntingZoneSpawnData", _huntingZoneSpawnData);
}

void HuntingZoneController::RegisterReference(ICreatureController* creatureController, IItemFactory* itemController,
                                              IPlayer* player) {
    _creatureController = creatureController;
    itemFactory = itemController;
    _player = player;
    DataManager* data = DataManager::Instance();
    if (data->PlayerDataSo) _playerItemPickupRange = data->PlayerDataSo->ItemPickupRange;

    const LevelTemplateSO* templates = data->levelTemplateSo;
    if (!templates || templates->Levels.empty()) {
        Engine::Log::Warning("HuntingZoneController: levelTemplateSo lists no level; the stage has no hunting zones");
        return;
    }
    const auto& zoneTemplates = templates->Levels.front().HuntingZones;
    const auto& spawners = _huntingZoneSpawnData.HuntingZoneSpawners;
    for (size_t i = 0; i < zoneTemplates.size(); ++i) {
        InstantiateHuntingZone(i < spawners.size() ? spawners[i].Get() : nullptr, zoneTemplates[i]);
        Engine::Log::Debug("初始化一个狩猎");
    }
}

void HuntingZoneController::InstantiateHuntingZone(const ObjectTrackingTargetModule* spawnPoint,
                                                   const Engine::Prefab* prefab) {
    Engine::GameObject* zone = SpawnAtPoint(spawnPoint, prefab);
    if (!zone) return;
    _spawnedHuntingZones.push_back(zone);
    SetUpHuntingZone(zone);
}

void HuntingZoneController::SetUpHuntingZone(Engine::GameObject* /*zone*/) {
    // With the hunting zones: RegisterReference(creature controller, item factory, drop callback
    // that appends a DropItem), list the zone under its HuntingZoneKey unless taken, and enter
    // its ActiveStatus in VolatileDataManager.HuntingZoneActiveStatuses unless present.
}

void HuntingZoneController::Initialize() {
    // Initialises every listed hunting zone, in map order, once the hunting zones exist.
}

void HuntingZoneController::HandleOnRegisterPlayer(IPlayer* player, bool registered) {
    _player = registered ? player : nullptr;
}

/*
 * Builds hunting zones from the first level template, passes each one a callback that records
 * landed drops, and then works on those records frame by frame. Registration has to come first,
 * because it stores the references the zones are given and fills the map that the initialising and
 * spawning calls walk. Both the ageing pass and the pick-up pass work on the same drop list; an
 * entry leaves it when the item expires or is handed to the player.
 */
#include "Stages/HuntingZoneController.h"

#include "Buildings/Inventories/IItemReceiver.h"
#include "Creatures/IPlayer.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Time.h"
#include "Items/IItem.h"
#include "Items/IItemFactory.h"
#include "Managers/DataManager.h"
#include "Managers/VolatileDataManager.h"
#include "Stages/ICreatureController.h"
#include "Stages/SpawnAtPoint.h"

void HuntingZoneController::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_huntingZoneSpawnData", _huntingZoneSpawnData);
}

void HuntingZoneController::RegisterReference(ICreatureController* creatureController, IItemFactory* itemController,
                                              IPlayer* player) {
    // Stored before any zone is built, since SetUpHuntingZone passes the creature controller and
    // item factory on to each zone.
    _creatureController = creatureController;
    itemFactory = itemController;
    _player = player;
    DataManager* data = DataManager::Instance();
    // Without player data the range keeps its current value, which starts at 0.
    if (data->PlayerDataSo) _playerItemPickupRange = data->PlayerDataSo->ItemPickupRange;

    const LevelTemplateSO* templates = data->levelTemplateSo;
    if (!templates || templates->Levels.empty()) {
        Engine::Log::Warning("HuntingZoneController: levelTemplateSo lists no level; the stage has no hunting zones");
        return;
    }
    const auto& zoneTemplates = templates->Levels.front().HuntingZones;
    const auto& spawners = _huntingZoneSpawnData.HuntingZoneSpawners;
    for (size_t i = 0; i < zoneTemplates.size(); ++i) {
        // Templates and spawn points pair up by index. With three templates and two points, the
        // third gets a null point, so SpawnAtPoint builds nothing for it.
        InstantiateHuntingZone(i < spawners.size() ? spawners[i].Get() : nullptr, zoneTemplates[i]);
        Engine::Log::Debug("初始化一个狩猎");
    }
}

void HuntingZoneController::InstantiateHuntingZone(const ObjectTrackingTargetModule* spawnPoint,
                                                   const Engine::Prefab* prefab) {
    Engine::GameObject* zone = SpawnAtPoint(spawnPoint, prefab);
    if (!zone) return;
    // Recorded before the component check, so an object without a HuntingZone is in this list but
    // not in the key map.
    _spawnedHuntingZones.push_back(zone);
    SetUpHuntingZone(zone);
}

void HuntingZoneController::SetUpHuntingZone(Engine::GameObject* zoneObject) {
    HuntingZone* zone = zoneObject->GetComponent<HuntingZone>();
    if (!zone) return;
    // The zone's key is only known once it is registered; the drop callback reads it then.
    zone->RegisterReference(
        _creatureController.Get(), itemFactory.Get(), [this, zoneRef = Engine::Ref<HuntingZone>(zone)](IItem* item) {
            if (!item) return;
            const Engine::Transform* at = item->Transform();
            _droppedItems.push_back(
                DropItem{0.f, item, zoneRef ? zoneRef->HuntingZoneKey() : "", at->Position(), at->LocalScale()});
            VolatileDataManager::Instance().Counters.fruitDropped += item->Count();
        });
    const std::string& key = zone->HuntingZoneKey();
    // The first zone keeps the key. A later duplicate still has its drop callback and gets a
    // status entry below, but the loops over the map never initialise it or spawn its monsters.
    if (_huntingZones.contains(key)) {
        Engine::Log::Warning("HuntingZoneController: a second hunting zone with the key " + key + " is not listed");
    } else {
        _huntingZones.emplace(key, zone);
    }
    VolatileDataManager::Instance().HuntingZoneActiveStatuses.TryAdd(zone, zone->ActiveStatus());
}

void HuntingZoneController::Initialize() {
    for (const auto& [key, zone] : _huntingZones)
        if (HuntingZone* z = zone.Get()) z->Initialize();
}

void HuntingZoneController::SpawnMonsters() {
    for (const auto& [key, zone] : _huntingZones)
        if (HuntingZone* z = zone.Get()) z->SpawnMonsters();
}

void HuntingZoneController::HandleOnRegisterPlayer(IPlayer* player, bool registered) {
    // With no player, SendDroppedItem returns early while ControlDroppedItem goes on ageing the
    // drops.
    _player = registered ? player : nullptr;
}

// Position and scale are worked out from the stored landing values, not from the current
// transform, so repeated calls do not accumulate.
void HuntingZoneController::Pop(const DropItem& drop, float timer) {
    Engine::Transform* t = drop.Item->Transform();
    if (timer >= PopSeconds) {
        t->SetPosition(drop.At);
        t->SetLocalScale(drop.Scale);
        return;
    }
    // One hop, highest halfway, the fruit swelling with it.
    const float u = timer / PopSeconds, rise = 4.f * u * (1.f - u);
    // At 0.175 s, u is 0.5 and rise is 1: the item is 0.35 up and 1.35 times its scale. At u =
    // 0.25, rise is 0.75.
    t->SetPosition(drop.At + Engine::Vector3{0.f, PopHeight * rise, 0.f});
    t->SetLocalScale(drop.Scale * (1.f + PopSwell * rise));
}

void HuntingZoneController::OnDestroy() {
    // A pop cut short leaves no pooled item raised or swollen.
    for (const DropItem& drop : _droppedItems)
        if (drop.Timer < PopSeconds) Pop(drop, PopSeconds);
}

void HuntingZoneController::ControlDroppedItem() {
    const float dt = Engine::Time::DeltaTime();
    // Walks backwards so that erasing an entry shifts only those already visited.
    for (size_t i = _droppedItems.size(); i-- > 0;) {
        DropItem& drop = _droppedItems[i];
        // Read before the timer advances, so the frame that crosses the end still calls Pop. Going
        // from 0.34 to 0.36, Pop takes its final branch and restores the exact landing position
        // and scale.
        const bool popping = drop.Timer < PopSeconds;
        // Its flight snaps it onto its landing point after the landing is told: it is read here.
        if (drop.Timer == 0.f) drop.At = drop.Item->Transform()->Position();
        drop.Timer += dt;
        if (popping) Pop(drop, drop.Timer);
        if (drop.Timer < maintainedTime) continue;
        // The count is read while the item is still held, before it goes back to the factory.
        VolatileDataManager::Instance().Counters.fruitExpired += drop.Item->Count();
        if (IItemFactory* factory = itemFactory.Get()) factory->ReturnItem(drop.Item);
        _droppedItems.erase(_droppedItems.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void HuntingZoneController::SendDroppedItem() {
    IPlayer* player = _player.Get();
    if (!player || _droppedItems.empty()) return;
    IItemReceiver* bag = player->PlayerInventoryModule();
    const Engine::Transform* at = player->Transform();
    if (!bag || !at) return;
    const Engine::Vector3 feet = at->Position();
    for (size_t i = _droppedItems.size(); i-- > 0;) {
        // A fruit still popping out of its kill is not picked up yet.
        if (_droppedItems[i].Timer < PopSeconds) continue;
        IItem* item = _droppedItems[i].Item;
        const Engine::Vector3 where = item->Transform()->Position();
        // An item exactly at the range is still picked up.
        if (Engine::Vector3::Distance(where, feet) > _playerItemPickupRange) continue;
        // What does not fit stays on the ground and is tried again next frame.
        if (!bag->CanReceiveItem()) continue;
        // Type, count and position are handed over before ReturnItem gives the item back; the
        // entry is then erased so no later pass touches a returned item.
        bag->ReceiveItemThroughTransfer(item->Type(), item->Count(), where);
        VolatileDataManager::Instance().Counters.fruitPickedUp += item->Count();
        if (IItemFactory* factory = itemFactory.Get()) factory->ReturnItem(item);
        _droppedItems.erase(_droppedItems.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

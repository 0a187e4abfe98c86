/*
 * Runs the village: lays the walkable ground, brings in the player, delivery men and guests, and
 * drives the hunting zones each frame. RegisterReference has to come before Initialize, because
 * creatures come from the creature controller it stores. Update then directs the delivery men,
 * runs the guest timer and steps the hunting zones. A guest gets a route by way of an open stand,
 * is kept in currentSpawnedGuests while it is out, and leaves that list through the callback
 * SendGuest gave it, which frees its place under the cap.
 */
#include "Stages/VillageZoneController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Buildings/BuildingZone.h"
#include "Buildings/EBuildingType.h"
#include "Buildings/Stand.h"
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Creatures/IDeliveryMan.h"
#include "Creatures/IPlayer.h"
#include "Engine/Core/Enum.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/Storage/StoredSettings.h"
#include "Managers/DataManager.h"
#include "Managers/VolatileDataManager.h"
#include "Stages/IBuildingController.h"
#include "Stages/ICreatureController.h"
#include "Stages/IHuntingZoneController.h"
#include "Stages/VillageZoneNavMesh.h"

void VillageZoneController::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_villageSpawnData", _villageSpawnData);
    Engine::Field(v, "defaultDeliveryTransfrom", defaultDeliveryTransfrom);
}

void VillageZoneController::RegisterReference(ICreatureController* creatureController,
                                              IBuildingController* buildingController,
                                              IHuntingZoneController* huntingZoneController,
                                              StageCustomSettings stageCustomSettings) {
    _creatureController = creatureController;
    _buildingController = buildingController;
    _huntingZoneController = huntingZoneController;
    if (const DataManager* data = DataManager::Instance()) _guestSpawnZoneDataSo = data->GuestSpawnZoneDataSo;
    _stageCustomSettings = std::move(stageCustomSettings);
    currentSpawnedGuests.reserve(_guestMaxCount);
    // The buildings and hunting grounds stand by now; the walkers need their ground before
    // the first of them is placed.
    BakeNavMesh();
    // Comes last because it may spawn a delivery man, which needs the creature controller set
    // above as well as the ground.
    InstantiateLevels();
}

// --- delivery men -------------------------------------------------------------------------

Engine::Event<>& VillageZoneController::OnDeliveryUnlock() {
    // One event shared by the whole program, made on first use. It can outlive a village, and the
    // handler captures a bare this, so a village takes its handler off before it goes.
    static Engine::Event<> deliveryUnlock;
    return deliveryUnlock;
}

VillageZoneController::~VillageZoneController() { OnDeliveryUnlock().UnsubscribeOwner(this); }

void VillageZoneController::OnDestroy() { OnDeliveryUnlock().UnsubscribeOwner(this); }

void VillageZoneController::InstantiateLevels() {
    _deliveryDispatch.SetDefaultDeliveryTransform(defaultDeliveryTransfrom.Get());
    const Engine::StoredSettings* settings = Engine::StoredSettings::Current();
    if (settings && settings->GetInt(UnlockDeliverKey, 0) == 1) SpawnDeliveryMan();
    // Registered again, the village still listens once.
    OnDeliveryUnlock().UnsubscribeOwner(this);
    OnDeliveryUnlock().Subscribe([this] { UnlockDelivery(); }, this);
}

void VillageZoneController::UnlockDelivery() {
    // Stored so that InstantiateLevels brings a delivery man back in later runs; without settings
    // the unlock holds for this run only.
    if (Engine::StoredSettings* settings = Engine::StoredSettings::Current()) settings->SetInt(UnlockDeliverKey, 1);
    SpawnDeliveryMan();
}

void VillageZoneController::SpawnDeliveryMan() {
    ICreatureController* creatures = _creatureController.Get();
    if (IDeliveryMan* deliveryMan = creatures ? creatures->GetDeliveryMan(DeliveryManStartPosition) : nullptr)
        _deliveryDispatch.AddDeliveryMan(deliveryMan);
}

void VillageZoneController::BakeNavMesh() {
    auto* surface = GetComponent<Engine::NavMeshSurface>();
    if (!surface) {
        Engine::Log::Error("VillageZoneController: the village has no NavMeshSurface; guests and delivery men "
                           "have no ground to walk on");
        return;
    }
    std::string error;
    if (!VillageZoneNavMesh::Bake(*surface, *GameObject()->SceneManager(), error))
        Engine::Log::Error("VillageZoneController: the walkable ground could not be laid out: " + error);
}

void VillageZoneController::Initialize() { SpawnPlayer(); }

void VillageZoneController::ReturnPlayer() {
    // SpawnPlayer sends the same event with true; here false marks the return, and _player is
    // kept.
    if (IPlayer* player = _player.Get()) OnRegisterPlayer.Invoke(player, false);
}

void VillageZoneController::SpawnPlayer() {
    ICreatureController* creatures = _creatureController.Get();
    _player = creatures ? creatures->GetPlayer() : nullptr;
    if (IPlayer* player = _player.Get()) OnRegisterPlayer.Invoke(player, true);
}

void VillageZoneController::Update() {
    _deliveryDispatch.SetDeliveryManDestination(_buildingController.Get());
    SpawnGuests();
    if (IHuntingZoneController* hunting = _huntingZoneController.Get()) {
        hunting->SpawnMonsters();
        hunting->SendDroppedItem();
        hunting->ControlDroppedItem();
    }
}

void VillageZoneController::SpawnGuests() {
    // At the cap the timer stands still instead of running on: if 2.5 of 4 seconds had passed, 1.5
    // remain once a guest leaves.
    if (static_cast<int>(currentSpawnedGuests.size()) >= _guestMaxCount) return;
    // Zero means no interval is drawn yet. The draw is in whole seconds and is held until the
    // attempt is due, not made anew each frame.
    if (_guestSpawnCheckTime == 0.f)
        _guestSpawnCheckTime =
            static_cast<float>(Engine::Random::Range(GuestSpawnMinimumSeconds, GuestSpawnMaximumSecondsExclusive));
    _guestSpawnElapsedTime += Engine::Time::DeltaTime();
    if (_guestSpawnElapsedTime < _guestSpawnCheckTime) return;
    // Whatever comes of this attempt, the next one draws a new interval.
    _guestSpawnCheckTime = 0.f;
    _guestSpawnElapsedTime = 0.f;
    const auto& spawners = _villageSpawnData.GuestSpawner;
    if (spawners.empty()) return;
    // Range leaves out its upper bound, so size() keeps the index valid: three spawners give 0 to
    // 2. An empty list has no valid index, hence the check above.
    const Engine::Transform* spawner =
        spawners[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(spawners.size())))].Get();
    if (!spawner) return;
    // A guest needs a stand to go to; without one open, the attempt passes (and costs nothing).
    if (!AnyStandOpen()) return;
    IGuest::Route route = GetRandomDestinationForGuest();
    // Three stops make a whole route. A single stop, given when no stand is open, or an empty
    // route, given when the desk is missing, sends no guest.
    if (route.size() < 3) return;
    Engine::NavMeshHit hit;
    // The spawner may stand off the baked ground, so the guest starts at a walkable point found
    // within the radius; when there is none, the attempt is dropped.
    if (!Engine::NavMesh::SamplePosition(spawner->Position(), hit, GuestSpawnSearchRadius, Engine::NavMesh::AllAreas))
        return;
    SendGuest(hit.position, route);
}

bool VillageZoneController::SendGuest(Engine::Vector3 position, const IGuest::Route& route) {
    ICreatureController* creatures = _creatureController.Get();
    // The callback holds a Ref to the village, so a guest that outlasts it does not call into a
    // dead object.
    IGuest* guest = creatures ? creatures->GetGuest(position,
                                                    [village = Engine::Ref<VillageZoneController>(this)](IGuest* g) {
                                                        if (village) village->ReturnGuest(g);
                                                    })
                              : nullptr;
    if (!guest) return false;
    guest->SetTargetPurchaseQuantity(1);
    guest->SetDestinations(route);
    // From here the guest counts against the cap until ReturnGuest removes it.
    currentSpawnedGuests.emplace_back(guest);
    return true;
}

// Every turn waits, even one that sent no guest: 3 guests with a delay of 2 seconds are tried at
// about 0, 2 and 4 seconds, and the routine ends at about 6. It runs apart from the timer in
// SpawnGuests and starts guests at the spawner's own position.
Engine::Routine VillageZoneController::SpawnGuestsWithDelay(int guestCount, float delay) {
    for (int i = 0; i < guestCount; ++i) {
        const auto& spawners = _villageSpawnData.GuestSpawner;
        if (!VolatileDataManager::Instance().CurrentActiveMaterials.empty() && !spawners.empty()) {
            const Engine::Transform* spawner =
                spawners[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(spawners.size())))].Get();
            // A material on sale means a stand is open; a guest still needs the whole route.
            if (IGuest::Route route = GetRandomDestinationForGuest(); spawner && route.size() == 3)
                SendGuest(spawner->Position(), route);
        }
        co_await Engine::WaitForSeconds{delay};
    }
}

bool VillageZoneController::AnyStandOpen() const {
    const IBuildingController* buildingController = _buildingController.Get();
    if (!buildingController) return false;
    // The cast picks the stands out of all the buildings; other types and empty references give
    // null and are passed over.
    return std::ranges::any_of(buildingController->Buildings(), [](const auto& entry) {
        const auto* stand = dynamic_cast<const Stand*>(entry.second.Get());
        return stand && stand->ActiveStatus() == EActiveStatus::Active;
    });
}

IGuest::Route VillageZoneController::GetRandomDestinationForGuest() const {
    IGuest::Route route;
    const auto& spawners = _villageSpawnData.GuestSpawner;
    const IBuildingController* buildingController = _buildingController.Get();
    std::vector<std::pair<std::string, Engine::Transform*>> stands;
    if (buildingController)
        for (const auto& [key, building] : buildingController->Buildings())
            if (const auto* stand = dynamic_cast<const Stand*>(building.Get());
                stand && stand->ActiveStatus() == EActiveStatus::Active)
                stands.emplace_back(key, stand->Transform());
    if (stands.empty()) {
        if (!spawners.empty()) route.emplace_back("", spawners.front().Get());
        return route;
    }
    const auto& [standKey, standTransform] = stands[static_cast<size_t>(Engine::Random::Range(0, int(stands.size())))];
    const std::string deskKey = Engine::EnumToString(EBuildingType::ManagementDesk);
    // At least one stand was found, so buildingController cannot be null from here on.
    const auto& buildings = buildingController->Buildings();
    const auto desk = buildings.find(deskKey);
    // Checked before the first stop is added, so a missing desk gives an empty route and not half
    // of one.
    if (desk == buildings.end() || !desk->second || spawners.empty()) return route;
    // Drawn separately from the spawner the guest appears at, so the two may be the same.
    Engine::Transform* exit =
        spawners[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(spawners.size())))].Get();
    route.emplace_back(standKey, standTransform);
    route.emplace_back(deskKey, desk->second->Transform());
    route.emplace_back("", exit);
    return route;
}

void VillageZoneController::ReturnGuest(IGuest* guest) {
    // Dead references go too, so guests destroyed without returning stop counting against the cap
    // at the next return.
    std::erase_if(currentSpawnedGuests, [guest](const Engine::Ref<IGuest>& g) { return !g || g.Get() == guest; });
}

#pragma once
// The village zone: places the player, spawns and routes guests, dispatches delivery men, and
// drives the stage's per-frame work, in this order: delivery dispatch, guest spawning, monster
// refills, handing the hunting grounds' drops to the player and ageing them.
//
// Guests come in every 3 or 4 seconds (10 at most at once) at a random spawn point, each
// routed to a random open stand, then the desk, then a random spawn point to leave by. While
// no stand is open no guest comes; each attempt then passes as one that found no ground.
//
// It also lays out the walkable ground of the stage for its walkers, once the buildings and
// hunting grounds stand (see VillageZoneNavMesh).
#include <vector>

#include "Creatures/IGuest.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Routines/Routine.h"
#include "Stages/DeliveryDispatch.h"
#include "Stages/StageCustomSettings.h"
#include "Stages/VillageSpawnData.h"

class ICreatureController;
class IBuildingController;
class IHuntingZoneController;
class IPlayer;
class GuestSpawnZoneDataSo;
class IDeliveryMan;

class VillageZoneController : public Engine::Component {
public:
    // At most this many guests are in the village at once (the stage's MaxGuestCount is not read).
    static constexpr int _guestMaxCount = 10;
    // Seconds between guest attempts: a whole number drawn from 3 to 4.
    static constexpr int GuestSpawnMinimumSeconds = 3;
    static constexpr int GuestSpawnMaximumSecondsExclusive = 5;
    // How far from a spawn point the walkable ground may start.
    static constexpr float GuestSpawnSearchRadius = 5.f;

    void RegisterReference(ICreatureController* creatureController, IBuildingController* buildingController,
                           IHuntingZoneController* huntingZoneController, StageCustomSettings stageCustomSettings);
    // Announces the creature controller's player (SpawnPlayer).
    void Initialize();
    // Announces that the player leaves (nothing in the game calls it).
    void ReturnPlayer();
    void Update() override;
    void Reflect(Engine::FieldVisitor& v) override;

    // Null until the village has spawned the player.
    IPlayer* Player() const { return _player.Get(); }
    // Raised with the player and true when it is spawned, with false when it leaves.
    Engine::Event<IPlayer*, bool> OnRegisterPlayer;

    Engine::Transform* VillageZoneTransform() const { return Transform(); }
    const ::VillageSpawnData& VillageSpawnData() const { return _villageSpawnData; }
    // Where idle delivery men go, set in the scene.
    Engine::Transform* DefaultDeliveryTransform() const { return defaultDeliveryTransfrom.Get(); }

    // --- delivery men ---------------------------------------------------------------------
    // The stored setting that remembers delivery was unlocked (1).
    static constexpr const char* UnlockDeliverKey = "unlock_deliver";
    // Where each delivery man is placed.
    static constexpr Engine::Vector3 DeliveryManStartPosition{5.f, 0.f, 0.f};
    // Raised by the worker-unlock panel when the player unlocks delivery; every raise brings
    // one more delivery man.
    static Engine::Event<>& OnDeliveryUnlock();
    const DeliveryDispatch& Delivery() const { return _deliveryDispatch; }
    void OnDestroy() override;
    ~VillageZoneController() override;

    // The guests now in the village, in the order they came.
    const std::vector<Engine::Ref<IGuest>>& CurrentSpawnedGuests() const { return currentSpawnedGuests; }
    // The current interval (0: one is to be drawn) and the seconds since the last attempt.
    float GuestSpawnCheckTime() const { return _guestSpawnCheckTime; }
    float GuestSpawnElapsedTime() const { return _guestSpawnElapsedTime; }

    // A route for a new guest: a random open stand, the desk, a random spawn point to leave
    // by. With no stand open, the one leg (empty key, the first spawn point); with no spawn
    // point at all, nothing.
    IGuest::Route GetRandomDestinationForGuest() const;

    // A routine offered besides the regular spawning (the game does not start it): `guestCount`
    // passes `delay` seconds apart, each sending a guest in at a random spawn point itself
    // (no ground looked for) while some stand's material is on sale.
    Engine::Routine SpawnGuestsWithDelay(int guestCount, float delay);

private:
    void SpawnPlayer();
    // Lays out the walkers' ground; says once in the log when the village has none.
    void BakeNavMesh();
    void SpawnGuests();
    bool AnyStandOpen() const;
    // A guest at `position` with its route, kept among the village's guests; false when none came.
    bool SendGuest(Engine::Vector3 position, const IGuest::Route& route);
    void ReturnGuest(IGuest* guest);
    // End of RegisterReference: a delivery man unlocked in an earlier run comes back, and the
    // village listens for the next unlock.
    void InstantiateLevels();
    void UnlockDelivery();
    void SpawnDeliveryMan();

    ::VillageSpawnData _villageSpawnData;
    Engine::Ref<Engine::Transform> defaultDeliveryTransfrom;
    std::vector<Engine::Ref<IGuest>> currentSpawnedGuests;
    // The delivery men in the order they came, and the target queue of each pass.
    DeliveryDispatch _deliveryDispatch;
    Engine::Ref<ICreatureController> _creatureController;
    Engine::Ref<IBuildingController> _buildingController;
    Engine::Ref<IHuntingZoneController> _huntingZoneController;
    StageCustomSettings _stageCustomSettings;
    float _guestSpawnCheckTime = 0.f;
    float _guestSpawnElapsedTime = 0.f;
    // Held, its values are not read.
    const GuestSpawnZoneDataSo* _guestSpawnZoneDataSo = nullptr;
    Engine::Ref<IPlayer> _player;
};

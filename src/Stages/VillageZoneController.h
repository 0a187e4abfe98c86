#pragma once
// The village zone: places the player, spawns and routes guests, dispatches delivery men, and
// drives the stage's per-frame work. So far it announces the player, brings the delivery men
// in and sends them about, and hands the hunting grounds' drops over each frame; guests and
// monster refills join with them.
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Stages/DeliveryDispatch.h"
#include "Stages/StageCustomSettings.h"

class ICreatureController;
class IBuildingController;
class IHuntingZoneController;
class IPlayer;
class IDeliveryMan;
namespace Engine {
class Transform;
}

class VillageZoneController : public Engine::Component {
public:
    void RegisterReference(ICreatureController* creatureController, IBuildingController* buildingController,
                           IHuntingZoneController* huntingZoneController, StageCustomSettings stageCustomSettings);
    // Announces the creature controller's player (SpawnPlayer).
    void Initialize();
    void Update() override;

    // Null until the village has spawned the player.
    IPlayer* Player() const { return _player.Get(); }
    // Raised with the player and true when it is spawned, with false when it leaves.
    Engine::Event<IPlayer*, bool> OnRegisterPlayer;

    // --- delivery men ---------------------------------------------------------------------
    // The stored setting that remembers delivery was unlocked (1).
    static constexpr const char* UnlockDeliverKey = "unlock_deliver";
    // Where each delivery man is placed.
    static constexpr Engine::Vector3 DeliveryManStartPosition{5.f, 0.f, 0.f};
    // Raised by the worker-unlock panel when the player unlocks delivery; every raise brings
    // one more delivery man.
    static Engine::Event<>& OnDeliveryUnlock();
    const DeliveryDispatch& Delivery() const { return _deliveryDispatch; }
    void Reflect(Engine::FieldVisitor& v) override;
    void OnDestroy() override;
    ~VillageZoneController() override;

private:
    // End of RegisterReference: a delivery man unlocked in an earlier run comes back, and the
    // village listens for the next unlock.
    void InstantiateLevels();
    void UnlockDelivery();
    void SpawnDeliveryMan();
    // Where idle delivery men wait, set in the scene.
    Engine::Ref<Engine::Transform> defaultDeliveryTransfrom;
    DeliveryDispatch _deliveryDispatch;

    Engine::Ref<ICreatureController> _creatureController;
    Engine::Ref<IBuildingController> _buildingController;
    Engine::Ref<IHuntingZoneController> _huntingZoneController;
    StageCustomSettings _stageCustomSettings;
    Engine::Ref<IPlayer> _player;
};

#pragma once
// The village zone: places the player, spawns and routes guests, dispatches delivery men, and
// drives the stage's per-frame work. So far it announces the player and hands the hunting
// grounds' drops over each frame; guests, delivery men and monster refills join with them.
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Stages/StageCustomSettings.h"

class ICreatureController;
class IBuildingController;
class IHuntingZoneController;
class IPlayer;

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
    // Raised by the worker-unlock panel when the player unlocks a delivery man.
    static Engine::Event<>& OnDeliveryUnlock();

private:
    Engine::Ref<ICreatureController> _creatureController;
    Engine::Ref<IBuildingController> _buildingController;
    Engine::Ref<IHuntingZoneController> _huntingZoneController;
    StageCustomSettings _stageCustomSettings;
    Engine::Ref<IPlayer> _player;
};

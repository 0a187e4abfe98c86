#pragma once
// The village zone: places the player, spawns and routes guests, dispatches delivery men.
// For now it only takes its collaborators; the behaviour comes with the village zone itself.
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
    void Initialize() {}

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

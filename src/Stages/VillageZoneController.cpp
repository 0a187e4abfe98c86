#include "Stages/VillageZoneController.h"

#include <utility>

#include "Creatures/IPlayer.h"
#include "Engine/Core/Reflect.h"
#include "Stages/IBuildingController.h"
#include "Stages/ICreatureController.h"
#include "Stages/IHuntingZoneController.h"

Engine::Event<>& VillageZoneController::OnDeliveryUnlock() {
    static Engine::Event<> deliveryUnlock;
    return deliveryUnlock;
}

void VillageZoneController::RegisterReference(ICreatureController* creatureController,
                                              IBuildingController* buildingController,
                                              IHuntingZoneController* huntingZoneController,
                                              StageCustomSettings stageCustomSettings) {
    _creatureController = creatureController;
    _buildingController = buildingController;
    _huntingZoneController = huntingZoneController;
    _stageCustomSettings = std::move(stageCustomSettings);
}

void VillageZoneController::Initialize() {
    ICreatureController* creatures = _creatureController.Get();
    _player = creatures ? creatures->GetPlayer() : nullptr;
    if (IPlayer* player = _player.Get()) OnRegisterPlayer.Invoke(player, true);
}

void VillageZoneController::Update() {
    // TO WIRE with the guests and delivery men: delivery dispatch, then guest spawning, here.
    if (IHuntingZoneController* hunting = _huntingZoneController.Get()) {
        hunting->SpawnMonsters();
        hunting->SendDroppedItem();
        hunting->ControlDroppedItem();
    }
}

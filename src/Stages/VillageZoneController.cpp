#include "Stages/VillageZoneController.h"

#include <utility>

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

#include "Stages/VillageZoneController.h"

#include <utility>

#include "Creatures/IDeliveryMan.h"
#include "Creatures/IPlayer.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Storage/StoredSettings.h"
#include "Stages/IBuildingController.h"
#include "Stages/ICreatureController.h"
#include "Stages/IHuntingZoneController.h"

void VillageZoneController::RegisterReference(ICreatureController* creatureController,
                                              IBuildingController* buildingController,
                                              IHuntingZoneController* huntingZoneController,
                                              StageCustomSettings stageCustomSettings) {
    _creatureController = creatureController;
    _buildingController = buildingController;
    _huntingZoneController = huntingZoneController;
    _stageCustomSettings = std::move(stageCustomSettings);
    InstantiateLevels();
}

// --- delivery men -------------------------------------------------------------------------

Engine::Event<>& VillageZoneController::OnDeliveryUnlock() {
    static Engine::Event<> deliveryUnlock;
    return deliveryUnlock;
}

VillageZoneController::~VillageZoneController() { OnDeliveryUnlock().UnsubscribeOwner(this); }

void VillageZoneController::OnDestroy() { OnDeliveryUnlock().UnsubscribeOwner(this); }

void VillageZoneController::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "defaultDeliveryTransfrom", defaultDeliveryTransfrom);
}

void VillageZoneController::InstantiateLevels() {
    _deliveryDispatch.SetDefaultDeliveryTransform(defaultDeliveryTransfrom.Get());
    const Engine::StoredSettings* settings = Engine::StoredSettings::Current();
    if (settings && settings->GetInt(UnlockDeliverKey, 0) == 1) SpawnDeliveryMan();
    // Registered again, the village still listens once.
    OnDeliveryUnlock().UnsubscribeOwner(this);
    OnDeliveryUnlock().Subscribe([this] { UnlockDelivery(); }, this);
}

void VillageZoneController::UnlockDelivery() {
    if (Engine::StoredSettings* settings = Engine::StoredSettings::Current()) settings->SetInt(UnlockDeliverKey, 1);
    SpawnDeliveryMan();
}

void VillageZoneController::SpawnDeliveryMan() {
    ICreatureController* creatures = _creatureController.Get();
    if (IDeliveryMan* deliveryMan = creatures ? creatures->GetDeliveryMan(DeliveryManStartPosition) : nullptr)
        _deliveryDispatch.AddDeliveryMan(deliveryMan);
}

void VillageZoneController::Initialize() {
    ICreatureController* creatures = _creatureController.Get();
    _player = creatures ? creatures->GetPlayer() : nullptr;
    if (IPlayer* player = _player.Get()) OnRegisterPlayer.Invoke(player, true);
}

void VillageZoneController::Update() {
    _deliveryDispatch.SetDeliveryManDestination(_buildingController.Get());
    // TO WIRE with the guests: guest spawning, here.
    if (IHuntingZoneController* hunting = _huntingZoneController.Get()) {
        hunting->SpawnMonsters();
        hunting->SendDroppedItem();
        hunting->ControlDroppedItem();
    }
}

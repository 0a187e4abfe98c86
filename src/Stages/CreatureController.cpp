#include "Stages/CreatureController.h"

#include "Creatures/IPlayerFactory.h"
#include "Engine/Core/Reflect.h"

void CreatureController::RegisterReference(IPlayerFactory* playerFactory, IMonsterFactory* monsterFactory,
                                           ::GuestFactory* guestFactory, ::DeliveryManFactory* deliveryManFactory) {
    _playerFactory = playerFactory;
    _monsterFactory = monsterFactory;
    _guestFactory = guestFactory;
    _deliveryManFactory = deliveryManFactory;
}

Engine::Transform* CreatureController::PlayerTransform() const {
    const IPlayerFactory* factory = _playerFactory.Get();
    return factory ? factory->PlayerTransform() : nullptr;
}

IDeliveryMan* CreatureController::GetDeliveryMan(Engine::Vector3 startPosition) {
    ::DeliveryManFactory* factory = _deliveryManFactory.Get();
    return factory ? factory->GetDeliveryMan(startPosition) : nullptr;
}

IPlayer* CreatureController::GetPlayer() const {
    const IPlayerFactory* factory = _playerFactory.Get();
    return factory ? factory->GetPlayer() : nullptr;
}

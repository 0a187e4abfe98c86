/*
 * Passes creature requests on to the factory in charge. Each getter looks its factory up through a
 * handle at the time of the call and gives null when that factory is gone or was never registered,
 * so callers have to check the result.
 */
#include "Stages/CreatureController.h"

#include "Creatures/GuestFactory.h"
#include "Creatures/IMonsterFactory.h"
#include "Creatures/IPlayerFactory.h"
#include "Engine/Core/Reflect.h"
#include "Managers/DataManager.h"

void CreatureController::RegisterReference(IPlayerFactory* playerFactory, IMonsterFactory* monsterFactory,
                                           ::GuestFactory* guestFactory, ::DeliveryManFactory* deliveryManFactory) {
    _playerFactory = playerFactory;
    _monsterFactory = monsterFactory;
    // The monster factory gets its data during registration, before GetMonster can be asked for
    // one through it; the DataManager instance has to exist by then.
    if (monsterFactory) monsterFactory->RegisterReference(DataManager::Instance()->MonsterDataSO);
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

IMonster* CreatureController::GetMonster(Engine::Vector2 spawnPosition, EMaterialType eMaterialType,
                                         std::function<void(IMonster*)> onReturn) {
    IMonsterFactory* factory = _monsterFactory.Get();
    // Without a factory the result is null and onReturn is dropped without being called, so no
    // return may be waited for. GetGuest works the same way.
    return factory ? factory->GetMonster(spawnPosition, eMaterialType, std::move(onReturn)) : nullptr;
}

IGuest* CreatureController::GetGuest(Engine::Vector3 startPosition, std::function<void(IGuest*)> onReturn) {
    ::GuestFactory* factory = _guestFactory.Get();
    return factory ? factory->GetGuest(startPosition, std::move(onReturn)) : nullptr;
}

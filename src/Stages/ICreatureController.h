#pragma once
#include <functional>

#include "Engine/Core/Math.h"
#include "Items/EMaterialType.h"

class IDeliveryMan;
class IGuest;
class IMonster;
class IPlayer;
class IPlayerFactory;
class IMonsterFactory;
class GuestFactory;
class DeliveryManFactory;
namespace Engine {
class Transform;
}

// The one door to the creature factories.
class ICreatureController {
public:
    virtual ~ICreatureController() = default;
    virtual void RegisterReference(IPlayerFactory* playerFactory, IMonsterFactory* monsterFactory,
                                   GuestFactory* guestFactory, DeliveryManFactory* deliveryManFactory) = 0;
    // The player factory's player and its transform; null without a player factory.
    virtual Engine::Transform* PlayerTransform() const = 0;
    virtual IPlayer* GetPlayer() const = 0;
    // The monster factory's monster; null without a monster factory.
    virtual IMonster* GetMonster(Engine::Vector2 spawnPosition, EMaterialType eMaterialType,
                                 std::function<void(IMonster*)> onReturn) = 0;
    // A delivery man lent by the delivery-man factory, placed at `startPosition`; null
    // without that factory.
    virtual IDeliveryMan* GetDeliveryMan(Engine::Vector3 startPosition) = 0;
    // A guest lent by the guest factory (null without one); `onReturn` hears when it goes back.
    virtual IGuest* GetGuest(Engine::Vector3 startPosition, std::function<void(IGuest*)> onReturn) = 0;
};

#pragma once
class IPlayerFactory;
class IMonsterFactory;
class GuestFactory;
class DeliveryManFactory;

// The one door to the creature factories.
class ICreatureController {
public:
    virtual ~ICreatureController() = default;
    virtual void RegisterReference(IPlayerFactory* playerFactory, IMonsterFactory* monsterFactory,
                                   GuestFactory* guestFactory, DeliveryManFactory* deliveryManFactory) = 0;
};

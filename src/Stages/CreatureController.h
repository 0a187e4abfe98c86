#pragma once
// Holds the four creature factories the stage root makes and hands out their creatures.
#include "Engine/Core/Component.h"
#include "Stages/ICreatureController.h"

class CreatureController : public Engine::Component, public ICreatureController {
public:
    // Stores the factories. The monster factory's own set-up with the monster data, and the
    // PlayerTransform/GetPlayer/GetMonster/GetGuest/GetDeliveryMan forwards, come with the creatures.
    void RegisterReference(IPlayerFactory* playerFactory, IMonsterFactory* monsterFactory, GuestFactory* guestFactory,
                           DeliveryManFactory* deliveryManFactory) override;

    IPlayerFactory* PlayerFactory() const { return _playerFactory; }
    IMonsterFactory* MonsterFactory() const { return _monsterFactory; }
    ::GuestFactory* GuestFactory() const { return _guestFactory; }
    ::DeliveryManFactory* DeliveryManFactory() const { return _deliveryManFactory; }

private:
    IPlayerFactory* _playerFactory = nullptr;
    IMonsterFactory* _monsterFactory = nullptr;
    ::GuestFactory* _guestFactory = nullptr;
    ::DeliveryManFactory* _deliveryManFactory = nullptr;
};

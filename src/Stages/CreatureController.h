#pragma once
// Holds the four creature factories the stage root makes and hands out their creatures.
#include "Creatures/DeliveryManFactory.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Stages/ICreatureController.h"

class CreatureController : public Engine::Component, public ICreatureController {
public:
    // Stores the factories. The monster factory's own set-up with the monster data, and the
    // GetMonster/GetGuest forwards, come with those creatures.
    void RegisterReference(IPlayerFactory* playerFactory, IMonsterFactory* monsterFactory, GuestFactory* guestFactory,
                           DeliveryManFactory* deliveryManFactory) override;
    Engine::Transform* PlayerTransform() const override;
    IPlayer* GetPlayer() const override;
    IDeliveryMan* GetDeliveryMan(Engine::Vector3 startPosition) override;

    IPlayerFactory* PlayerFactory() const { return _playerFactory.Get(); }
    IMonsterFactory* MonsterFactory() const { return _monsterFactory; }
    ::GuestFactory* GuestFactory() const { return _guestFactory; }
    ::DeliveryManFactory* DeliveryManFactory() const { return _deliveryManFactory.Get(); }

private:
    // The stage root keeps the factories; the handles read as gone with it.
    Engine::Ref<IPlayerFactory> _playerFactory;
    Engine::Ref<::DeliveryManFactory> _deliveryManFactory;
    // Always empty until these factories join the stage; they become handles like the one
    // above once their classes exist (a handle is made from a complete type).
    IMonsterFactory* _monsterFactory = nullptr;
    ::GuestFactory* _guestFactory = nullptr;
};

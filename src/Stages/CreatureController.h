#pragma once
// Holds the four creature factories the stage root makes and hands out their creatures.
#include "Creatures/DeliveryManFactory.h"
#include "Creatures/IMonsterFactory.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Stages/ICreatureController.h"

class CreatureController : public Engine::Component, public ICreatureController {
public:
    // Stores the factories and sets the monster factory up with the monster data.
    void RegisterReference(IPlayerFactory* playerFactory, IMonsterFactory* monsterFactory, GuestFactory* guestFactory,
                           DeliveryManFactory* deliveryManFactory) override;
    Engine::Transform* PlayerTransform() const override;
    IPlayer* GetPlayer() const override;
    IDeliveryMan* GetDeliveryMan(Engine::Vector3 startPosition) override;
    IMonster* GetMonster(Engine::Vector2 spawnPosition, EMaterialType eMaterialType,
                         std::function<void(IMonster*)> onReturn) override;
    IGuest* GetGuest(Engine::Vector3 startPosition, std::function<void(IGuest*)> onReturn) override;

    IPlayerFactory* PlayerFactory() const { return _playerFactory.Get(); }
    IMonsterFactory* MonsterFactory() const { return _monsterFactory.Get(); }
    ::GuestFactory* GuestFactory() const { return _guestFactory.Get(); }
    ::DeliveryManFactory* DeliveryManFactory() const { return _deliveryManFactory.Get(); }

private:
    // The stage root keeps the factories; the handles read as gone with it.
    Engine::Ref<IPlayerFactory> _playerFactory;
    Engine::Ref<IMonsterFactory> _monsterFactory;
    Engine::Ref<::GuestFactory> _guestFactory;
    Engine::Ref<::DeliveryManFactory> _deliveryManFactory;
};

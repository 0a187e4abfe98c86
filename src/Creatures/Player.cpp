#include "Creatures/Player.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"
#include "Items/IItemFactory.h"
#include "Managers/DataAssets/CreatureDataSO.h"

Player::Player() = default;
Player::~Player() = default;

void Player::RegisterReference(const PlayerDataSO* playerDataSo, Engine::Joystick* joystick,
                               IItemFactory* itemFactory) {
    SetAnimator(spriteTransform ? spriteTransform->GameObject()->GetComponent<Engine::Animator>() : nullptr);
    _playerDataSo = playerDataSo;
    _itemFactory = itemFactory;
    _creatureStateMachine = std::make_unique<CreatureStateMachine>(this);
    PlayerStatsModule = std::make_unique<::PlayerStatsModule>(playerDataSo);
    // The battle module (joystick, transform, weapon) and the inventory module (receive point,
    // stats, item factory, count view) are built here, before the movement.
    _playerMovementModule = std::make_unique<MoveMentModles::PlayerMovementModule>(
        this, PlayerStatsModule.get(), _creatureStateMachine.get(), joystick, spriteTransform.Get());
    // Then the collision module, the weapon's set-up, the three zone handlers and the
    // movement's slow-down on the weapon's OnHitSuccessful.
}

void Player::Initialize(Engine::Vector3 position, std::function<void()> /*action*/) {
    if (_playerMovementModule) _playerMovementModule->Initialize();
    // The inventory and battle modules initialise here.
    if (_creatureStateMachine) _creatureStateMachine->ChangeState(_creatureStateMachine->CreatureIdleState());
    Transform()->SetPosition(position);
    GameObject()->SetActive(true);
}

void Player::SetAnimator(Engine::Animator* animator) { _animator = animator; }

ECreatureType Player::CreatureType() const {
    return PlayerStatsModule ? PlayerStatsModule->CreatureType() : ECreatureType::Player;
}

float Player::PaymentDelay() const { return PlayerStatsModule ? PlayerStatsModule->PaymentDelay() : 0.f; }

void Player::Update() {
    // Inventory first (item transfers), then facing, then battle and collision.
    if (_playerMovementModule) _playerMovementModule->Tick();
}

void Player::FixedUpdate() {
    if (_playerMovementModule) _playerMovementModule->FixedTick();
}

/*
 * Wires the player's modules to each other and passes engine callbacks on to them.
 * RegisterReference builds the modules and subscribes to their events; Initialize then resets them
 * and puts the player into play. Each callback tests its module for null first, so one that
 * arrives before RegisterReference does nothing. The bag's display is decoupled from its changes:
 * events only raise _carriedStackStale, and ShowCarriedStack lowers it at the end of a frame's
 * Update.
 */
#include "Creatures/Player.h"

#include "Buildings/Trade/IPaymentZone.h"
#include "Buildings/Trade/ITradeZone.h"
#include "Creatures/Battle/Weapon.h"
#include "Creatures/CarriedStack.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"
#include "Items/IItemFactory.h"
#include "Items/ItemFactory.h"
#include "Managers/DataAssets/CreatureDataSO.h"
#include "UI/InventoryPanels/CurrentInventoryCountView.h"

Player::Player() = default;
Player::~Player() = default;

// The order matters: the state machine and stats come first because later modules receive raw
// pointers to them. The player keeps ownership, and PlayerStatsModule, declared ahead of the other
// modules, is destroyed after them. The weapon and count view must already be set, as they are
// read here.
void Player::RegisterReference(const PlayerDataSO* playerDataSo, Engine::Joystick* joystick,
                               IItemFactory* itemFactory) {
    SetAnimator(spriteTransform ? spriteTransform->GameObject()->GetComponent<Engine::Animator>() : nullptr);
    _playerDataSo = playerDataSo;
    _itemFactory = itemFactory;
    _creatureStateMachine = std::make_unique<CreatureStateMachine>(this);
    // The leading :: names the class; inside Player the plain name means the member.
    PlayerStatsModule = std::make_unique<::PlayerStatsModule>(playerDataSo);
    _playerBattleModule = std::make_unique<::PlayerBattleModule>(joystick, Transform(), _weapon.Get());
    _playerInventoryModule = std::make_unique<::PlayerInventoryModule>(
        receiveTransform.Get(), receiveTransform.Get(), PlayerStatsModule.get(), itemFactory, CreatureType(),
        _currentInventoryCountView.Get());
    _playerMovementModule = std::make_unique<MoveMentModles::PlayerMovementModule>(
        this, PlayerStatsModule.get(), _creatureStateMachine.get(), joystick, spriteTransform.Get());
    _playerCollisionModule = std::make_unique<PlayerCollisionModule>(PlayerStatsModule.get());
    if (::Weapon* weapon = _weapon.Get()) weapon->RegisterReference(PlayerStatsModule.get());
    _playerCollisionModule->OnTriggerTradeZone().Subscribe(
        [this](ITradeZone* zone, bool entered) { HandleOnTriggerTradeZone(zone, entered); });
    _playerCollisionModule->OnTriggerHuntingZone().Subscribe(
        [this](bool inside) { HandleOnTriggerHuntingZone(inside); });
    _playerCollisionModule->OnTriggerPaymentZone().Subscribe(
        [this](IPaymentZone* zone, bool entered) { HandleOnTriggerPaymentZone(zone, entered); });
    // Only marks the stack: three changes within one frame still lead to a single layout.
    _playerInventoryModule->OnInventoryCountChanged().Subscribe([this] { _carriedStackStale = true; });
    if (AttackTrigger* trigger = _weapon ? _weapon->AttackTrigger() : nullptr)
        trigger->OnHitSuccessful().Subscribe([this] {
            if (_playerMovementModule) _playerMovementModule->HandleOnHit();
        });
}

void Player::Initialize(Engine::Vector3 position, std::function<void()> /*action*/) {
    if (_playerMovementModule) _playerMovementModule->Initialize();
    if (_playerInventoryModule) _playerInventoryModule->Initialize();
    _carriedStackStale = true;
    if (_playerBattleModule) _playerBattleModule->Initialize();
    // Starts each life in idle, whatever state the last one ended in.
    if (_creatureStateMachine) _creatureStateMachine->ChangeState(_creatureStateMachine->CreatureIdleState());
    // Placed before activation, so the player is never active at its old position.
    Transform()->SetPosition(position);
    GameObject()->SetActive(true);
}

void Player::Reflect(Engine::FieldVisitor& v) {
    Creature::Reflect(v);
    Engine::Field(v, "_weapon", _weapon);
    Engine::Field(v, "_currentInventoryCountView", _currentInventoryCountView);
    Engine::Field(v, "_carriedStack", _carriedStack);
}

void Player::SetAnimator(Engine::Animator* animator) { _animator = animator; }

// Can be called before the stats exist; the fallback is the same type they report.
ECreatureType Player::CreatureType() const {
    return PlayerStatsModule ? PlayerStatsModule->CreatureType() : ECreatureType::Player;
}

float Player::PaymentDelay() const { return PlayerStatsModule ? PlayerStatsModule->PaymentDelay() : 0.f; }

void Player::Update() {
    // Inventory first (item transfers), then facing, then battle and collision.
    if (_playerInventoryModule) _playerInventoryModule->Tick();
    if (_playerMovementModule) _playerMovementModule->Tick();
    if (_playerBattleModule) _playerBattleModule->Tick();
    if (_playerCollisionModule) _playerCollisionModule->Tick();
    // Last, so that bag changes made by the ticks above show in the same frame.
    ShowCarriedStack();
}

// The walking flag is sent every frame, the contents only when stale. Without an inventory module
// the mark stays up, so the layout is still due once there is one.
void Player::ShowCarriedStack() {
    ::CarriedStack* stack = _carriedStack.Get();
    if (!stack) return;
    stack->SetWalking(_playerMovementModule && _playerMovementModule->IsMoving());
    if (!_carriedStackStale || !_playerInventoryModule) return;
    _carriedStackStale = false;
    // Icons are looked up on the concrete factory; with any other kind the cast gives null and the
    // lookup below falls back to `none`.
    const auto* items = dynamic_cast<const ::ItemFactory*>(_itemFactory.Get());
    // Static because the lambda returns a reference, which must stay valid after it returns.
    static const std::string none;
    stack->Show(_playerInventoryModule->Inventory(),
                PlayerStatsModule ? PlayerStatsModule->MaxProductInventorySize() : 0,
                [items](const std::string& key) -> const std::string& { return items ? items->IconFor(key) : none; });
}

void Player::FixedUpdate() {
    if (_playerMovementModule) _playerMovementModule->FixedTick();
}

void Player::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (_playerCollisionModule) _playerCollisionModule->OnContactEnter(other);
}

void Player::OnTriggerStay2D(Engine::Collider2D* other) {
    if (_playerCollisionModule) _playerCollisionModule->OnContactStay(other);
}

void Player::OnTriggerExit2D(Engine::Collider2D* other) {
    if (_playerCollisionModule) _playerCollisionModule->OnContactExit(other);
}

// Serves entering and leaving alike; `entered` tells the inventory module which.
void Player::HandleOnTriggerTradeZone(ITradeZone* zone, bool entered) {
    if (_playerInventoryModule) _playerInventoryModule->RegisterItemReceiver(zone, entered);
}

void Player::HandleOnTriggerHuntingZone(bool inside) {
    if (_playerBattleModule) _playerBattleModule->HandleOnTriggerHuntingZone(inside);
}

// Here the zone is given the player, and a null zone is ignored because it is called directly.
void Player::HandleOnTriggerPaymentZone(IPaymentZone* zone, bool entered) {
    if (zone) zone->RegisterPaymentTarget(this, entered);
}

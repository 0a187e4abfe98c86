/*
 * Builds the delivery man's modules, joins them and passes the engine's frame, physics and contact
 * calls on to them. RegisterReference() has to run before Initialize(): until then the modules are
 * null and the checks here skip their work. Contacts go to the collision module, which has
 * HandleOnCompareWithTarget() to judge a building's key and reports zones through
 * HandleOnTriggerTradeZone() to the bag. The order state is only stored here for others to read.
 */
#include "Creatures/DeliveryMan.h"

#include "Buildings/Trade/INPCTradeZone.h"
#include "Creatures/Appearance/NPCAppearance.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Items/IItemFactory.h"
#include "Managers/DataAssets/CreatureDataSO.h"

DeliveryMan::DeliveryMan() = default;
DeliveryMan::~DeliveryMan() = default;

void DeliveryMan::RegisterReference(const DeliveryManDataSO* deliveryManDataSo, IItemFactory* itemFactory) {
    SetAnimator(spriteTransform ? spriteTransform->GameObject()->GetComponent<Engine::Animator>() : nullptr);
    _creatureStateMachine = std::make_unique<CreatureStateMachine>(this);
    _deliveryManStatsModule = std::make_unique<DeliveryManStatsModule>(deliveryManDataSo);
    // Modules keep to the order in which they need each other: movement is handed the stats and
    // the state machine, and collision and the bag are handed the stats, so those two must exist
    // first.
    _deliveryManMovementModule = std::make_unique<MoveMentModles::DeliveryManMovementModule>(
        this, _deliveryManStatsModule.get(), _creatureStateMachine.get(), spriteTransform.Get());
    _deliveryManCollisionModule = std::make_unique<DeliveryManCollisionModule>(_deliveryManStatsModule.get());
    _deliveryManInventoryModule = std::make_unique<DeliveryManInventoryModule>(
        receiveTransform.Get(), receiveTransform.Get(), _deliveryManStatsModule.get(), itemFactory,
        _deliveryManStatsModule->CreatureType(), _deliveryManStatsModule->NPCType());
    // Both callbacks capture this, which holds because the delivery man owns the collision module
    // that keeps them.
    _deliveryManCollisionModule->SetOnCompareWithTarget(
        [this](const std::string& buildingKey) { return HandleOnCompareWithTarget(buildingKey); });
    _deliveryManCollisionModule->OnTriggerTradeZone().Subscribe(
        [this](INPCTradeZone* zone, bool isConnected) { HandleOnTriggerTradeZone(zone, isConnected); });
}

void DeliveryMan::Initialize(Engine::Vector3 startPosition, CreatureSprite randomSprites) {
    _outfit = std::move(randomSprites);
    if (!GameObject()->ActiveSelf()) GameObject()->SetActive(true);
    _commandState = ::CommandState::NoOrder;
    if (_deliveryManMovementModule) _deliveryManMovementModule->Initialize(startPosition);
    // It wears the outfit its factory drew, on the renderers of its look.
    if (Engine::Transform* sprite = spriteTransform.Get())
        if (auto* appearance = sprite->GameObject()->GetComponent<NPCAppearance>()) appearance->Apply(_outfit);
}

void DeliveryMan::Hide() {
    if (GameObject()->ActiveSelf()) GameObject()->SetActive(false);
}

ECreatureType DeliveryMan::CreatureType() const {
    return _deliveryManStatsModule ? _deliveryManStatsModule->CreatureType() : ECreatureType::NPC;
}

void DeliveryMan::SetDestinations(const DeliveryDestination& destination) {
    // Repeating the current order is harmless and does not set the movement's destination again.
    // The point's position is read once, when the order is new, so moving the same Transform later
    // does not redirect him.
    if (_destination && *_destination == destination) return;
    _destination = destination;
    if (_deliveryManMovementModule)
        if (const Engine::Transform* target = destination.Target.Get())
            _deliveryManMovementModule->SetDestination(target->Position());
}

bool DeliveryMan::IsInventoryFull() const {
    // Without a bag he counts as neither full nor holding anything.
    return _deliveryManInventoryModule &&
           _deliveryManInventoryModule->CurrentInventorySize() >= _deliveryManInventoryModule->MaxInventorySize();
}

bool DeliveryMan::HaveAnyItem() const {
    return _deliveryManInventoryModule && _deliveryManInventoryModule->CurrentInventorySize() > 0;
}

bool DeliveryMan::IsReceivingItem() const {
    return _deliveryManInventoryModule && _deliveryManInventoryModule->IsItemReceiving();
}

bool DeliveryMan::HasLoadingWaitPassed() const {
    // Goods still in flight do not satisfy this test by themselves, though they do restart the
    // wait in CountLoadingWait().
    return HaveAnyItem() && _deliveryManStatsModule &&
           _secondsSinceLastLoad >= _deliveryManStatsModule->LoadingWaitTime();
}

void DeliveryMan::CountLoadingWait() {
    const DeliveryManInventoryModule* bag = _deliveryManInventoryModule.get();
    // Units in flight count, so a can restarts the wait when it sets off and not again when it
    // lands: 2 held and 1 launched make 3, above the last 2, and after landing 3 + 0 is no growth.
    // Handing goods over lowers the load and lets the wait run on.
    const int load = bag ? bag->CurrentInventorySize() + bag->UnitsInFlight() : 0;
    const float dt = Engine::Time::DeltaTime();
    if (load == 0 || load > _lastLoad)
        _secondsSinceLastLoad = 0.f;
    else
        _secondsSinceLastLoad += dt;
    _secondsHoldingGoods = load == 0 ? 0.f : _secondsHoldingGoods + dt;
    _lastLoad = load;
}

void DeliveryMan::SetMovementSpeed(float currentDeliveryLodgingOption1Value) {
    if (_deliveryManStatsModule) _deliveryManStatsModule->SetMovementSpeed(currentDeliveryLodgingOption1Value);
}

// More than a question: a match also switches the agent off, so asking it outside a contact would
// halt him.
bool DeliveryMan::HandleOnCompareWithTarget(const std::string& buildingKey) {
    if (!_destination || _destination->Key != buildingKey) return false;
    // Touching its destination's zone holds it for that moment; its movement walks it on to
    // the order's point in the next frame.
    if (_deliveryManMovementModule) _deliveryManMovementModule->ActivateNavMeshAgent(false);
    return true;
}

void DeliveryMan::HandleOnTriggerTradeZone(INPCTradeZone* zone, bool isConnected) {
    if (_deliveryManInventoryModule) _deliveryManInventoryModule->RegisterItemReceiver(zone, isConnected);
}

void DeliveryMan::Update() {
    if (_deliveryManMovementModule) _deliveryManMovementModule->Tick();
    if (_deliveryManInventoryModule) _deliveryManInventoryModule->Tick();
    // Counted after the bag's tick, so the load includes what this frame's hand-over changed.
    CountLoadingWait();
}

void DeliveryMan::FixedUpdate() {
    if (_deliveryManMovementModule) _deliveryManMovementModule->FixedTick();
}

void DeliveryMan::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (_deliveryManCollisionModule) _deliveryManCollisionModule->OnContactEnter(other);
}

void DeliveryMan::OnTriggerExit2D(Engine::Collider2D* other) {
    if (_deliveryManCollisionModule) _deliveryManCollisionModule->OnContactExit(other);
}

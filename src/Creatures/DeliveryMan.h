#pragma once
// A delivery man: staff that carries cans from kitchens to the stands that sell them. It has
// no plans of its own. The dispatcher gives it orders and keeps its order state; it walks to
// the point of its order, connects its bag to the destination building's trade zone when it
// touches that zone (and to no other building's), and says whether its bag is full or empty
// and whether it has waited long enough at a kitchen for the next can (LoadingWaitSecond).
//
// Set-up order: state machine, stats, movement, collision, inventory, then the collision
// module's question and event. Each frame: movement, then the bag's hand-over, then the
// loading wait. Each fixed step: movement. Pooled, but never given back once lent.
#include <memory>
#include <optional>

#include "Buildings/Inventories/DeliveryManInventoryModule.h"
#include "Creatures/Collision/DeliveryManCollisionModule.h"
#include "Creatures/CreatureStateMachine.h"
#include "Creatures/DeliveryManStatsModule.h"
#include "Creatures/IDeliveryMan.h"
#include "Creatures/MoveMentModles/DeliveryManMovementModule.h"
#include "Creatures/NPC.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Managers/DataAssets/CreatureSprite.h"
#include "Modules/DesignPatterns/ObjectPools/IPoolable.h"
#include "Modules/DesignPatterns/Singletons/IInitializable.h"
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

class DeliveryManDataSO;
class IItemFactory;
class INPCTradeZone;

class DeliveryMan
    : public NPC,
      public IDeliveryMan,
      public Modules::DesignPatterns::ObjectPools::IPoolable,
      public Modules::DesignPatterns::Singletons::IRegisterReference<const DeliveryManDataSO*, IItemFactory*>,
      public Modules::DesignPatterns::Singletons::IInitializable<Engine::Vector3, CreatureSprite> {
public:
    DeliveryMan();
    ~DeliveryMan() override;

    void RegisterReference(const DeliveryManDataSO* deliveryManDataSo, IItemFactory* itemFactory) override;
    // Shows the delivery man free (NoOrder) on the mesh point nearest the start, wearing the
    // outfit (on the NPCAppearance of its sprite child, when the template has one).
    void Initialize(Engine::Vector3 startPosition, CreatureSprite randomSprites) override;

    // IDeliveryMan
    ::CommandState CommandState() const override { return _commandState; }
    void SetCommandState(::CommandState state) override { _commandState = state; }
    void SetDestinations(const DeliveryDestination& destination) override;
    const std::optional<DeliveryDestination>& GetDestination() const override { return _destination; }
    bool IsInventoryFull() const override;
    bool HaveAnyItem() const override;
    bool IsReceivingItem() const override;
    bool HasLoadingWaitPassed() const override;
    // Seconds since goods last came to his bag while it held some; 0 while it is empty.
    float SecondsSinceLastLoad() const { return _secondsSinceLastLoad; }
    // Seconds since his bag was last empty (goods on their way to it count as held).
    float SecondsHoldingGoods() const { return _secondsHoldingGoods; }
    // Takes effect at the next Initialize, when the agent takes its speed.
    void SetMovementSpeed(float currentDeliveryLodgingOption1Value);

    // IPoolable: all three leave it hidden.
    void Create() override { Hide(); }
    void GetFromPool() override { Hide(); }
    void ReturnToPool() override { Hide(); }

    ECreatureType CreatureType() const override;
    Engine::Animator* Animator() const override { return _animator.Get(); }
    Engine::Transform* Transform() const override { return Component::Transform(); }

    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

    // The modules, for the dump and tests; null before set-up.
    DeliveryManInventoryModule* InventoryModule() const { return _deliveryManInventoryModule.get(); }
    MoveMentModles::DeliveryManMovementModule* MovementModule() const { return _deliveryManMovementModule.get(); }
    DeliveryManCollisionModule* CollisionModule() const { return _deliveryManCollisionModule.get(); }
    const DeliveryManStatsModule* StatsModule() const { return _deliveryManStatsModule.get(); }
    CreatureStateMachine* StateMachine() const { return _creatureStateMachine.get(); }
    Engine::Transform* ReceiveTransform() const { return receiveTransform.Get(); }
    // The outfit the factory drew at the last Initialize.
    const CreatureSprite& Outfit() const { return _outfit; }

protected:
    void SetAnimator(Engine::Animator* animator) override { _animator = animator; }

private:
    void Hide();
    void CountLoadingWait();
    bool HandleOnCompareWithTarget(const std::string& buildingKey);
    void HandleOnTriggerTradeZone(INPCTradeZone* zone, bool isConnected);

    std::unique_ptr<CreatureStateMachine> _creatureStateMachine;
    std::unique_ptr<DeliveryManCollisionModule> _deliveryManCollisionModule;
    std::unique_ptr<DeliveryManInventoryModule> _deliveryManInventoryModule;
    std::unique_ptr<MoveMentModles::DeliveryManMovementModule> _deliveryManMovementModule;
    std::unique_ptr<DeliveryManStatsModule> _deliveryManStatsModule;
    std::optional<DeliveryDestination> _destination;
    Engine::Ref<Engine::Animator> _animator;
    ::CommandState _commandState = ::CommandState::NoOrder;
    CreatureSprite _outfit;
    // Units in his bag and on their way to it at the last frame, and the wait since it grew.
    int _lastLoad = 0;
    float _secondsSinceLastLoad = 0.f;
    float _secondsHoldingGoods = 0.f;
};

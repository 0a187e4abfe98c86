#pragma once
// A guest: walks in from a spawn point to a stand, waits there connected to the stand's
// guest zone until its bag holds what it came for (or its patience runs out), queues at the
// desk in a line of spots and pays, then walks to an exit and goes back to its pool. A guest
// that runs out of patience leaves at once and skips the desk.
//
// Set-up order (once, when the pool makes it): animator, state machine, stats, movement,
// bag, the bag's "got it" subscription. Each frame: the bag, the movement, the patience,
// then the way out or the place in the desk's line. Each fixed step: the movement.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Buildings/Inventories/GuestInventoryModule.h"
#include "Creatures/CreatureStateMachine.h"
#include "Creatures/GuestStatModule.h"
#include "Creatures/IGuest.h"
#include "Creatures/MoveMentModles/GuestMovementModule.h"
#include "Creatures/NPC.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Managers/DataAssets/CreatureSprite.h"
#include "Modules/DesignPatterns/ObjectPools/IPoolable.h"
#include "Modules/DesignPatterns/Singletons/IInitializable.h"
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

class GuestDataSO;
class IItemFactory;
class IPaymentZone;
class ITradeZone;
class ManagementDesk;
namespace Engine {
class WorldBar;
}

class Guest : public NPC,
              public IGuest,
              public Modules::DesignPatterns::ObjectPools::IPoolable,
              public Modules::DesignPatterns::Singletons::IRegisterReference<const GuestDataSO*, IItemFactory*>,
              public Modules::DesignPatterns::Singletons::IInitializable<Engine::Vector3, std::function<void()>,
                                                                         CreatureSprite> {
public:
    // How close a guest comes to its spot in the desk's line.
    static constexpr float LineStoppingDistance = 0.1f;
    // Pushed this far off its spot in line, a guest steps back onto it.
    static constexpr float LineDriftDistance = 0.35f;

    Guest();
    ~Guest() override;

    void RegisterReference(const GuestDataSO* guestDataSo, IItemFactory* itemFactory) override;
    // Readies the guest for one visit at `startPoint`: `action` is what reaching the exit
    // does (replacing the last visit's), `randomSprites` the outfit it wears.
    void Initialize(Engine::Vector3 startPoint, std::function<void()> action, CreatureSprite randomSprites) override;

    void SetTargetPurchaseQuantity(int targetPurchaseQuantity) override;
    void SetDestinations(const Route& destinations) override;
    void CheckNextDestination() override;
    void MarkPaid() override;
    void Unregister() override;
    std::optional<std::pair<std::string, int>> GetItem() const override;
    Engine::GameObject* WaitUi() const override { return waitUi.Get(); }
    Engine::WorldBar* FillImg() const override { return fillImg.Get(); }

    // Pooled: made, lent and given back empty, hidden until Initialize shows it.
    void Create() override { ResetGuest(); }
    void GetFromPool() override { ResetGuest(); }
    void ReturnToPool() override { ResetGuest(); }

    ECreatureType CreatureType() const override;
    Engine::Animator* Animator() const override { return _animator.Get(); }
    Engine::Transform* Transform() const override { return Component::Transform(); }

    void Update() override;
    void FixedUpdate() override;
    void Reflect(Engine::FieldVisitor& v) override;

    // What a test, the dump or a display may read.
    int DestinationIndex() const { return _destinationIndex; }
    const std::vector<MoveMentModles::GuestDestination>& Destinations() const { return _destinations; }
    bool IsReturning() const { return _returnTrigger; }
    bool IsWaiting() const { return _waitingTrigger; }
    bool IsInLine() const { return _inLine; }
    // Seconds waited at the stand, or in the desk's line; 0 while walking.
    float WaitedSeconds() const;
    // ToStand, AtStand, ToDesk, InLine, Paying, Leaving; Pooled while hidden.
    std::string_view StateName() const;
    CreatureStateMachine* StateMachine() const { return _creatureStateMachine.get(); }
    GuestStatModule* StatModule() const { return _guestStatModule.get(); }
    MoveMentModles::GuestMovementModule* MovementModule() const { return _guestMovementModule.get(); }
    GuestInventoryModule* InventoryModule() const { return _guestInventoryModule.get(); }

    // Set on the template: the progress display above the head and its bar.
    Engine::Ref<Engine::GameObject> waitUi;
    Engine::Ref<Engine::WorldBar> fillImg;

protected:
    void SetAnimator(Engine::Animator* animator) override;

private:
    void ResetGuest();
    void WalkTo(int index);
    void ArriveAtStand();
    void PayAtDesk();
    void ReachExit();
    void KeepPlaceInLine();
    ::ManagementDesk* Desk() const { return _currentDesk.Get(); }

    std::unique_ptr<CreatureStateMachine> _creatureStateMachine;
    int _destinationIndex = 0;
    std::vector<MoveMentModles::GuestDestination> _destinations;
    std::unique_ptr<MoveMentModles::GuestMovementModule> _guestMovementModule;
    float _elapsedTime = 0.f;
    bool _returnTrigger = false;
    bool _waitingTrigger = false;
    std::unique_ptr<GuestInventoryModule> _guestInventoryModule;
    std::unique_ptr<GuestStatModule> _guestStatModule;
    Engine::Ref<ITradeZone> _currentTradeZone;
    Engine::Ref<IPaymentZone> _currentPaymentZone;
    Engine::Ref<Engine::Animator> _animator;
    std::function<void()> OnReturnGuest;

    // The desk's line: the route's desk, its spots, whether this guest has joined the line,
    // the spot it was last sent to, and how long it has stood in line.
    Engine::Ref<::ManagementDesk> _currentDesk;
    std::vector<Engine::Vector3> _lineSlots;
    bool _inLine = false;
    std::optional<Engine::Vector3> _lineSpot;
    float _lineElapsedTime = 0.f;
};

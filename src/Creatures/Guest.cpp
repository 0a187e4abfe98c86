/*
 * Drives a visit by pairing each stop of the route with a callback that the movement module gets
 * along with the destination. The callbacks register the guest with a trade or payment zone, and
 * CheckNextDestination moves the route on once that stop is done. Update adds what callbacks
 * cannot do: running out of patience, steering along the desk's line and heading for the exit.
 * RegisterReference has to come first, then Initialize for each visit, then SetDestinations, which
 * starts the walk from the index Initialize resets.
 */
#include "Creatures/Guest.h"

#include <algorithm>

#include "Buildings/BuildingZone.h"
#include "Buildings/ManagementDesk.h"
#include "Buildings/Payment/ManagementDeskPaymentModule.h"
#include "Buildings/Trade/IPaymentZone.h"
#include "Buildings/Trade/ITradeZone.h"
#include "Creatures/Appearance/NPCAppearance.h"
#include "Creatures/GuestQueueLine.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Render/WorldBar.h"
#include "Items/IItemFactory.h"
#include "Managers/DataAssets/CreatureDataSO.h"

namespace {
// Passes null through, so SetDestinations can chain its lookups and test only the two zones at the
// end.
template <class T>
T* ComponentOn(const Engine::Transform* at) {
    return at ? at->GameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

Guest::Guest() = default;
Guest::~Guest() = default;

void Guest::SetAnimator(Engine::Animator* animator) { _animator = animator; }

void Guest::RegisterReference(const GuestDataSO* guestDataSo, IItemFactory* itemFactory) {
    Engine::Transform* sprite = spriteTransform.Get();
    // Set before the bag is built, because the bag is handed Animator() below; without a sprite it
    // is null.
    SetAnimator(sprite ? sprite->GameObject()->GetComponent<Engine::Animator>() : nullptr);
    if (auto* agent = GetComponent<Engine::NavMeshAgent>()) {
        agent->SetUpdateRotation(false);
        agent->SetUpdateUpAxis(false);
    }
    // The state machine and stats come first because the movement module and the bag are given raw
    // pointers to them.
    _creatureStateMachine = std::make_unique<CreatureStateMachine>(this);
    _guestStatModule = std::make_unique<GuestStatModule>(guestDataSo);
    _guestMovementModule = std::make_unique<MoveMentModles::GuestMovementModule>(this, _guestStatModule.get(),
                                                                                 _creatureStateMachine.get(), sprite);
    _guestInventoryModule = std::make_unique<GuestInventoryModule>(receiveTransform.Get(), receiveTransform.Get(),
                                                                   _guestStatModule.get(), itemFactory, CreatureType(),
                                                                   ENPCType::Guest, Animator());
    _guestInventoryModule->OnTargetQuantityReceived().Subscribe([this] { CheckNextDestination(); });
    _destinations.reserve(3);
    _lineSlots.reserve(GuestQueueLine::SlotCount);
}

// The null tests let this run before RegisterReference has built the modules. The route and its
// index are left as they are; Initialize and SetDestinations replace them for the next visit.
void Guest::ResetGuest() {
    // A guest never goes back while still waiting somewhere; should it, nobody keeps it.
    Unregister();
    // Withdraws from the payment zone only if the guest had joined, so this must read _inLine
    // before it is cleared below.
    if (_inLine)
        if (IPaymentZone* zone = _currentPaymentZone.Get()) zone->RegisterPaymentTarget(this, false);
    _inLine = false;
    _lineSpot.reset();
    _lineElapsedTime = 0.f;
    _elapsedTime = 0.f;
    _returnTrigger = false;
    _waitingTrigger = false;
    if (_guestInventoryModule) _guestInventoryModule->Reset();
    if (Engine::GameObject* wait = waitUi.Get(); wait && wait->ActiveSelf()) wait->SetActive(false);
    if (GameObject()->ActiveSelf()) GameObject()->SetActive(false);
}

void Guest::Initialize(Engine::Vector3 startPoint, std::function<void()> action, CreatureSprite randomSprites) {
    OnReturnGuest = std::move(action);
    _destinationIndex = 0;
    if (_creatureStateMachine) _creatureStateMachine->ChangeState(_creatureStateMachine->CreatureIdleState());
    if (!GameObject()->ActiveSelf()) GameObject()->SetActive(true);
    if (_guestMovementModule) _guestMovementModule->Initialize(startPoint);
    // Each visit wears the outfit its factory drew.
    if (Engine::Transform* sprite = spriteTransform.Get())
        if (auto* appearance = sprite->GameObject()->GetComponent<NPCAppearance>()) appearance->Apply(randomSprites);
}

void Guest::SetTargetPurchaseQuantity(int targetPurchaseQuantity) {
    if (_guestStatModule) _guestStatModule->SetMaxInventorySize(targetPurchaseQuantity);
}

// Expects exactly three stops: stand, desk, exit. A route of another length, or one whose stand or
// desk lacks its zone, shrinks to its last point with _returnTrigger already set, so the guest
// walks straight out.
void Guest::SetDestinations(const Route& destinations) {
    _destinations.clear();
    _currentTradeZone = nullptr;
    _currentPaymentZone = nullptr;
    _currentDesk = nullptr;
    _lineSlots.clear();
    const bool full = destinations.size() == 3;
    BuildingZone* stand = full ? ComponentOn<BuildingZone>(destinations[0].second) : nullptr;
    BuildingZone* desk = full ? ComponentOn<BuildingZone>(destinations[1].second) : nullptr;
    Engine::Transform* standPoint = stand ? stand->TradeZoneNpcTransform() : nullptr;
    Engine::Transform* deskPoint = desk ? desk->TradeZoneNpcTransform() : nullptr;
    ITradeZone* tradeZone = ComponentOn<ITradeZone>(standPoint);
    IPaymentZone* paymentZone = ComponentOn<IPaymentZone>(deskPoint);
    if (!tradeZone || !paymentZone) {
        // No stand and desk to visit: the guest only walks to the last point it was given
        // and leaves there (at once when it was given none).
        if (!destinations.empty())
            _destinations.push_back({destinations.back().first, destinations.back().second, [this] { ReachExit(); }});
        _returnTrigger = true;
        if (!_destinations.empty()) WalkTo(0);
        return;
    }
    _currentTradeZone = tradeZone;
    _currentPaymentZone = paymentZone;
    // Null when the building is not a ManagementDesk. The guest can still walk to the payment
    // zone, but KeepPlaceInLine then does nothing.
    _currentDesk = dynamic_cast<::ManagementDesk*>(desk);
    _destinations.push_back({destinations[0].first, standPoint, [this] { ArriveAtStand(); }});
    _destinations.push_back({destinations[1].first, deskPoint, [this] { PayAtDesk(); }});
    _destinations.push_back({destinations[2].first, destinations[2].second, [this] { ReachExit(); }});
    GuestQueueLine::Slots(*desk, _lineSlots);
    WalkTo(_destinationIndex);
}

void Guest::WalkTo(int index) {
    if (!_guestMovementModule || index < 0 || index >= static_cast<int>(_destinations.size())) return;
    _guestMovementModule->SetDestination(_destinations[static_cast<size_t>(index)]);
}

// The waiting flag goes up before the bag registers, so a bag filled during registration still
// finds it set and CheckNextDestination can clear it.
void Guest::ArriveAtStand() {
    _waitingTrigger = true;
    if (_guestInventoryModule) _guestInventoryModule->RegisterItemReceiver(_currentTradeZone.Get(), true);
}

// Ignored once the guest is on its last stop. If the zone refuses, _inLine stays false and
// KeepPlaceInLine keeps aiming at the end of the line.
void Guest::PayAtDesk() {
    if (_destinationIndex >= static_cast<int>(_destinations.size()) - 1) return;
    IPaymentZone* zone = _currentPaymentZone.Get();
    if (!zone || !zone->RegisterPaymentTarget(this, true)) return;
    _inLine = true;
    _lineElapsedTime = 0.f;
    // Forgetting the last spot makes the next KeepPlaceInLine send the guest to its own place with
    // the tighter stopping distance, even if the spot is unchanged.
    _lineSpot.reset();
}

void Guest::ReachExit() {
    if (!_returnTrigger) return;
    // Copied first: giving the guest back to its pool resets it.
    const std::function<void()> action = OnReturnGuest;
    if (action) action();
}

void Guest::CheckNextDestination() {
    if (_waitingTrigger) {
        _waitingTrigger = false;
        _elapsedTime = 0.f;
    }
    // Must run before the index moves on: only a guest leaving the stand is still connected to the
    // trade zone.
    if (_destinationIndex == 0) Unregister();
    const int count = static_cast<int>(_destinations.size());
    // With three stops, index 0 becomes 1 and the guest heads for the desk; 1 becomes 2, the last,
    // which sets _returnTrigger. At 2 the index stays put, so a repeated call cannot run past the
    // route.
    if (_destinationIndex < count - 1) ++_destinationIndex;
    if (_destinationIndex + 1 == count) _returnTrigger = true;
    if (_destinationIndex != 1) {
        _inLine = false;
        _lineSpot.reset();
    }
    WalkTo(_destinationIndex);
}

void Guest::MarkPaid() {
    if (_guestInventoryModule) _guestInventoryModule->MarkSold();
}

void Guest::Unregister() {
    if (_guestInventoryModule) _guestInventoryModule->RegisterItemReceiver(_currentTradeZone.Get(), false);
}

std::optional<std::pair<std::string, int>> Guest::GetItem() const {
    return _guestInventoryModule ? _guestInventoryModule->GetItem() : std::nullopt;
}

// The fallback equals what GuestStatModule answers, so callers get the same type before the stats
// exist.
ECreatureType Guest::CreatureType() const {
    return _guestStatModule ? _guestStatModule->CreatureType() : ECreatureType::NPC;
}

void Guest::Update() {
    // The bag ticks before the patience test, so a purchase completed here clears _waitingTrigger
    // before the guest could give up.
    if (_guestInventoryModule) _guestInventoryModule->Tick();
    if (_guestMovementModule) _guestMovementModule->Tick();
    // Reaching the exit gives the guest back to its pool: nothing more for it this frame.
    if (!GameObject()->ActiveSelf()) return;
    if (_waitingTrigger) {
        _elapsedTime += Engine::Time::DeltaTime();
        // A can on its way is a purchase: the guest waits for it to land.
        const bool receiving = _guestInventoryModule && _guestInventoryModule->IsItemReceiving();
        // An incoming can only postpone leaving: the clock keeps running, so if it lands without
        // filling the bag, the guest gives up on the next check.
        if (_guestStatModule && _elapsedTime >= _guestStatModule->WaitingTime() && !receiving) {
            _returnTrigger = true;
            _waitingTrigger = false;
            Unregister();
        }
    }
    if (_returnTrigger) {
        // Planned again every frame until it is out.
        if (_destinations.empty())
            ReachExit();
        else
            WalkTo(static_cast<int>(_destinations.size()) - 1);
    } else if (_destinationIndex == 1) {
        KeepPlaceInLine();
    }
}

// Steers a guest bound for the desk, issuing a new move only when its spot changes or it has been
// pushed off it.
void Guest::KeepPlaceInLine() {
    ::ManagementDesk* desk = Desk();
    const ManagementDeskPaymentModule* payment = desk ? desk->PaymentModule() : nullptr;
    if (!payment || _lineSlots.empty() || !_guestMovementModule) return;
    if (_inLine) _lineElapsedTime += Engine::Time::DeltaTime();
    // On its way the guest heads for the end of the line; in it, for its own place.
    const int place = _inLine ? payment->PlaceInLine(this) : payment->LineLength();
    if (place < 0) return;
    // Places beyond the last slot share it: with ten slots, place 12 uses index 9.
    const Engine::Vector3 spot = _lineSlots[static_cast<size_t>(std::min<int>(place, int(_lineSlots.size()) - 1))];
    const bool moved = !_lineSpot || Engine::Vector2::Distance(*_lineSpot, spot) > 0.05f;
    const Engine::NavMeshAgent* agent = _guestMovementModule->NavMeshAgent();
    // Tested only once the agent has stopped, since a walking guest is naturally far from its
    // spot. It stops within 0.1 but returns only beyond 0.35, so small nudges do not make it
    // shuffle.
    const bool pushedAway = _inLine && agent && agent->IsStopped() &&
                            Engine::Vector2::Distance(Transform()->Position(), spot) > LineDriftDistance;
    if (!moved && !pushedAway) return;
    _lineSpot = spot;
    _guestMovementModule->MoveDestination(
        spot, _inLine ? LineStoppingDistance : MoveMentModles::GuestMovementModule::StoppingDistance);
}

void Guest::FixedUpdate() {
    if (_guestMovementModule) _guestMovementModule->FixedTick();
}

float Guest::WaitedSeconds() const {
    if (_waitingTrigger) return _elapsedTime;
    if (_inLine) return _lineElapsedTime;
    return 0.f;
}

std::string_view Guest::StateName() const {
    if (!GameObject()->ActiveSelf()) return "Pooled";
    // Checked before the index, because a guest that ran out of patience walks out with its index
    // still at 0.
    if (_returnTrigger) return "Leaving";
    if (_destinationIndex == 0) return _waitingTrigger ? "AtStand" : "ToStand";
    if (_destinationIndex != 1) return "Leaving";
    if (!_inLine) return "ToDesk";
    const ::ManagementDesk* desk = Desk();
    const ManagementDeskPaymentModule* payment = desk ? desk->PaymentModule() : nullptr;
    // Being in line is not enough: the guest counts as paying only while the player's or the
    // cashier's side has it as target.
    const bool paying = payment && (payment->PlayerTarget() == this || payment->CashierTarget() == this);
    return paying ? "Paying" : "InLine";
}

void Guest::Reflect(Engine::FieldVisitor& v) {
    Creature::Reflect(v);
    Engine::Field(v, "waitUi", waitUi);
    Engine::Field(v, "fillImg", fillImg);
}

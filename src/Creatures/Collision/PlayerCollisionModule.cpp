/*
 * Sorts the player's contacts by layer into trade, payment and hunting events. Payment and hunting
 * events go out during the contact call itself, while a trade zone first has to be waited out.
 * Entering one puts it in _tradeZones and starts the timer, Tick counts the time and raises true,
 * and leaving raises false. _tradeZone is the zone being timed or already connected, so without
 * regular Tick calls no trade zone ever connects.
 */
#include "Creatures/Collision/PlayerCollisionModule.h"

#include "Buildings/Trade/IPlayerPaymentZone.h"
#include "Buildings/Trade/IPlayerTradeZone.h"
#include "Creatures/IPlayerStatsModule.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider2D.h"
#include "Stages/IHuntingZone.h"

// The waiting time is copied here, so a later change in the stats does not reach this module.
PlayerCollisionModule::PlayerCollisionModule(const IPlayerStatsModule* playerStatsModule)
    : _creatureType(playerStatsModule->CreatureType()), _waitingTime(playerStatsModule->WaitingTime()) {}

// Does not check the collider for null; the contact methods do that before calling.
IPlayerTradeZone* PlayerCollisionModule::AccessibleTradeZone(const Engine::Collider2D* other) {
    auto* zone = other->GameObject()->GetComponent<IPlayerTradeZone>();
    return zone && zone->CheckAccessorPlayer() ? zone : nullptr;
}

// Searches the parents too, so a collider on a child object of a hunting zone counts.
bool PlayerCollisionModule::IsInHuntingZone(const Engine::Collider2D* other) {
    return other->GameObject()->GetComponentInParent<IHuntingZone>() != nullptr;
}

void PlayerCollisionModule::OnContactEnter(Engine::Collider2D* other) {
    if (!other) return;
    switch (CheckLayer(other->GameObject()->Layer())) {
        case ECollisionType::TradeZone:
            if (IPlayerTradeZone* zone = AccessibleTradeZone(other)) EnterTradeZone(zone);
            break;
        case ECollisionType::PaymentZone:
            if (auto* zone = other->GameObject()->GetComponent<IPlayerPaymentZone>())
                _onTriggerPaymentZone.Invoke(zone, true);
            break;
        default:
            break;
    }
}

void PlayerCollisionModule::OnContactStay(Engine::Collider2D* other) {
    if (!other) return;
    if (CheckLayer(other->GameObject()->Layer()) == ECollisionType::HuntingZone && IsInHuntingZone(other))
        _onTriggerHuntingZone.Invoke(true);
}

void PlayerCollisionModule::OnContactExit(Engine::Collider2D* other) {
    if (!other) return;
    switch (CheckLayer(other->GameObject()->Layer())) {
        case ECollisionType::TradeZone:
            if (IPlayerTradeZone* zone = AccessibleTradeZone(other)) ExitTradeZone(zone);
            break;
        case ECollisionType::HuntingZone:
            if (IsInHuntingZone(other)) _onTriggerHuntingZone.Invoke(false);
            break;
        case ECollisionType::PaymentZone:
            if (auto* zone = other->GameObject()->GetComponent<IPlayerPaymentZone>())
                _onTriggerPaymentZone.Invoke(zone, false);
            break;
        default:
            break;
    }
}

void PlayerCollisionModule::Tick() {
    // A zone destroyed during the wait leaves its Ref empty, and the count stops.
    if (!_isWaitingForTrigger || !_tradeZone) return;
    _elapsedTime += Engine::Time::DeltaTime();
    // With a waiting time of 0.5 s and frames of 0.2 s, the sum runs 0.2, 0.4, 0.6 and the zone
    // connects on the third frame.
    if (_elapsedTime >= _waitingTime) CompleteWaitForTrigger();
}

// Zones still queued are told false before the new one goes in, even when their wait never
// finished, so handlers must accept a false that had no true before it.
void PlayerCollisionModule::EnterTradeZone(ITradeZone* zone) {
    while (!_tradeZones.empty()) {
        Engine::Ref<ITradeZone> head = _tradeZones.front();
        // Taken out before the event, so a handler that looks at or changes the queue no longer
        // meets this zone at its front.
        _tradeZones.pop_front();
        // A zone that went with its building has nobody left to tell.
        if (head) _onTriggerTradeZone.Invoke(head.Get(), false);
    }
    _tradeZones.emplace_back(zone);
    StartWaitingForTrigger(zone);
}

void PlayerCollisionModule::StartWaitingForTrigger(ITradeZone* zone) {
    _tradeZone = zone;
    _isWaitingForTrigger = true;
    _elapsedTime = 0.f;
}

void PlayerCollisionModule::CompleteWaitForTrigger() {
    // The wait is closed before the event goes out. It fires once per wait, and a new wait that a
    // handler starts is not wiped afterwards.
    _isWaitingForTrigger = false;
    _elapsedTime = 0.f;
    _onTriggerTradeZone.Invoke(_tradeZone.Get(), true);
}

void PlayerCollisionModule::ExitTradeZone(ITradeZone* zone) {
    // A zone that a later one replaced was already told false in EnterTradeZone, so its own late
    // exit is ignored.
    if (_tradeZones.empty() || _tradeZones.front().Get() != zone) return;
    NotifyTradeZoneExit(zone);
    // The handlers may have entered another zone; take out only the one that was left.
    if (!_tradeZones.empty() && _tradeZones.front().Get() == zone) _tradeZones.pop_front();
    UpdateInteractionTrade();
}

void PlayerCollisionModule::NotifyTradeZoneExit(ITradeZone* zone) { _onTriggerTradeZone.Invoke(zone, false); }

// Runs after the left zone is out of the queue. Normally nothing remains and the wait ends; if a
// handler entered another zone meanwhile, that zone's wait starts from zero.
void PlayerCollisionModule::UpdateInteractionTrade() {
    if (_tradeZones.empty()) {
        _tradeZone = nullptr;
        _isWaitingForTrigger = false;
    } else {
        _tradeZone = _tradeZones.front();
        _isWaitingForTrigger = true;
    }
    _elapsedTime = 0.f;
}

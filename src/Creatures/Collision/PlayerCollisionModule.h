#pragma once
// Turns the player's trigger contacts into zone events. A trade zone counts only after the
// player has stood in it for the waiting time, and only one trade zone counts at a time: the
// one entered last. Payment zones count from the first contact; hunting zones report the
// player inside on every physics step of the contact and once more, as outside, on leaving.
#include <deque>

#include "Creatures/Collision/CollisionModule.h"
#include "Creatures/Collision/IPlayerCollisionModule.h"
#include "Creatures/ECreatureType.h"
#include "Engine/Core/Object.h"

class IPlayerStatsModule;
class IPlayerTradeZone;

class PlayerCollisionModule : public CollisionModule, public IPlayerCollisionModule {
public:
    // Reads the creature type and the waiting time once.
    explicit PlayerCollisionModule(const IPlayerStatsModule* playerStatsModule);

    Engine::Event<ITradeZone*, bool>& OnTriggerTradeZone() override { return _onTriggerTradeZone; }
    Engine::Event<IPaymentZone*, bool>& OnTriggerPaymentZone() override { return _onTriggerPaymentZone; }
    Engine::Event<bool>& OnTriggerHuntingZone() override { return _onTriggerHuntingZone; }

    void Tick() override;
    void OnContactEnter(Engine::Collider2D* other) override;
    void OnContactStay(Engine::Collider2D* other) override;
    void OnContactExit(Engine::Collider2D* other) override;

    ECreatureType CreatureType() const { return _creatureType; }
    // The zone waited for or traded with; empty outside every trade zone.
    ITradeZone* TradeZone() const { return _tradeZone.Get(); }
    bool IsWaitingForTrigger() const { return _isWaitingForTrigger; }
    float WaitingTime() const { return _waitingTime; }
    float ElapsedTime() const { return _elapsedTime; }

private:
    static IPlayerTradeZone* AccessibleTradeZone(const Engine::Collider2D* other);
    static bool IsInHuntingZone(const Engine::Collider2D* other);

    void EnterTradeZone(ITradeZone* zone);
    void ExitTradeZone(ITradeZone* zone);
    void StartWaitingForTrigger(ITradeZone* zone);
    void CompleteWaitForTrigger();
    void NotifyTradeZoneExit(ITradeZone* zone);
    void UpdateInteractionTrade();

    ECreatureType _creatureType;
    // Holds at most one zone: entering a zone closes the one before.
    std::deque<Engine::Ref<ITradeZone>> _tradeZones;
    float _waitingTime = 0.f;
    float _elapsedTime = 0.f;
    bool _isWaitingForTrigger = false;
    Engine::Ref<ITradeZone> _tradeZone;
    Engine::Event<ITradeZone*, bool> _onTriggerTradeZone;
    Engine::Event<IPaymentZone*, bool> _onTriggerPaymentZone;
    Engine::Event<bool> _onTriggerHuntingZone;
};

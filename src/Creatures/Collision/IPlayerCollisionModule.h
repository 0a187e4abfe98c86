#pragma once
// The player's collision module as the player sees it: three zone events, a per-frame tick
// (the trade-zone wait) and the trigger contacts the player hands on.
#include "Engine/Core/Event.h"

class IPaymentZone;
class ITradeZone;
namespace Engine {
class Collider2D;
}

class IPlayerCollisionModule {
public:
    virtual ~IPlayerCollisionModule() = default;

    // (zone, true) once the player has stood in the zone for its waiting time; (zone, false)
    // when the player leaves it or enters another trade zone.
    virtual Engine::Event<ITradeZone*, bool>& OnTriggerTradeZone() = 0;
    // (zone, true) when a contact with a player payment zone begins, (zone, false) when it ends.
    virtual Engine::Event<IPaymentZone*, bool>& OnTriggerPaymentZone() = 0;
    // true on every physics step spent inside a hunting zone, false on leaving it.
    virtual Engine::Event<bool>& OnTriggerHuntingZone() = 0;

    virtual void Tick() = 0;
    virtual void OnContactEnter(Engine::Collider2D* other) = 0;
    virtual void OnContactStay(Engine::Collider2D* other) = 0;
    virtual void OnContactExit(Engine::Collider2D* other) = 0;
};

/*
 * Narrows a delivery man's contacts down to trade zones that admit its kind of NPC and, on entry,
 * belong to the building its owner is heading for. An accepted zone is remembered and announced
 * with true. Leaving is announced with false only for that remembered zone.
 */
#include "Creatures/Collision/DeliveryManCollisionModule.h"

#include "Buildings/Trade/INPCTradeZone.h"
#include "Creatures/IDeliveryManStatsModule.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics/Collider2D.h"

// The stats module must not be null; it is read here and not kept.
DeliveryManCollisionModule::DeliveryManCollisionModule(const IDeliveryManStatsModule* deliveryManStatModule)
    : _creatureType(deliveryManStatModule->CreatureType()), _npcType(deliveryManStatModule->NPCType()) {}

INPCTradeZone* DeliveryManCollisionModule::AccessibleTradeZone(const Engine::Collider2D* other) const {
    if (!other || CheckLayer(other->GameObject()->Layer()) != ECollisionType::TradeZone) return nullptr;
    auto* zone = other->GameObject()->GetComponent<INPCTradeZone>();
    return zone && zone->CheckAccessorNPC(_npcType) ? zone : nullptr;
}

void DeliveryManCollisionModule::OnContactEnter(Engine::Collider2D* other) {
    INPCTradeZone* zone = AccessibleTradeZone(other);
    if (!zone) return;
    // Asking has a side effect: a delivery man that answers yes stops walking at once.
    if (!_onCompareWithTarget || !_onCompareWithTarget(zone->BuildingKey())) return;
    _tradeZoneZone = zone;
    _onTriggerTradeZone.Invoke(zone, true);
    Engine::Log::Debug("[CompleteWaitForTrigger] Entering trade zone: " + other->GameObject()->Name() + " of " +
                       zone->BuildingKey());
}

void DeliveryManCollisionModule::OnContactExit(Engine::Collider2D* other) {
    INPCTradeZone* zone = AccessibleTradeZone(other);
    // Compares with the remembered zone instead of asking the owner again, since asking can stop
    // its walk.
    if (!zone || _tradeZoneZone.Get() != zone) return;
    // Cleared before the event, so a handler that calls TradeZone() already finds none.
    _tradeZoneZone = nullptr;
    _onTriggerTradeZone.Invoke(zone, false);
}

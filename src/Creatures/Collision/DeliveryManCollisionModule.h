#pragma once
// Turns a delivery man's trigger contacts into trade-zone events. Only the zones of the
// building it is heading for count, and they count at once: delivery men do not wait.
#include "Creatures/Collision/CollisionModule.h"
#include "Creatures/Collision/IDeliveryManCollisionModule.h"
#include "Creatures/ECreatureType.h"
#include "Creatures/ENPCType.h"
#include "Engine/Core/Object.h"

class IDeliveryManStatsModule;

class DeliveryManCollisionModule : public CollisionModule, public IDeliveryManCollisionModule {
public:
    // Reads the creature type and the kind of NPC once.
    explicit DeliveryManCollisionModule(const IDeliveryManStatsModule* deliveryManStatModule);

    Engine::Event<INPCTradeZone*, bool>& OnTriggerTradeZone() override { return _onTriggerTradeZone; }
    void SetOnCompareWithTarget(CompareWithTarget compare) override { _onCompareWithTarget = std::move(compare); }

    void OnContactEnter(Engine::Collider2D* other) override;
    void OnContactExit(Engine::Collider2D* other) override;

    ECreatureType CreatureType() const { return _creatureType; }
    ENPCType NPCType() const { return _npcType; }
    // The zone it is connected to, or empty.
    INPCTradeZone* TradeZone() const { return _tradeZoneZone.Get(); }

private:
    INPCTradeZone* AccessibleTradeZone(const Engine::Collider2D* other) const;

    ECreatureType _creatureType;
    ENPCType _npcType;
    Engine::Ref<INPCTradeZone> _tradeZoneZone;
    Engine::Event<INPCTradeZone*, bool> _onTriggerTradeZone;
    CompareWithTarget _onCompareWithTarget;
};

#pragma once
// Base of the creatures' collision modules: the zone layers, looked up once by name.
#include "Creatures/Collision/ECollisionType.h"
#include "Creatures/Collision/ICollisionModule.h"

class CollisionModule : public ICollisionModule {
public:
    static constexpr const char* TradeZoneLayerName = "TradeZone";
    static constexpr const char* UpgradeZoneLayerName = "UpgradeZone";
    static constexpr const char* HuntingZoneLayerName = "HuntingZone";
    static constexpr const char* SpawnZoneLayerName = "SpawnZone";
    static constexpr const char* PaymentZoneLayerName = "PaymentZone";

    // Looks the five layers up in the current physics settings.
    CollisionModule();

protected:
    // The zone kind of a layer: trade, upgrade, hunting, spawn and payment zones are tested in
    // that order; any other layer is None. Unlock pads sit on the trade-zone layer, so
    // UnlockZone never comes back from here.
    ECollisionType CheckLayer(int layer) const;

    // Layer numbers (not bit masks), compared with the other collider's object layer; -1 when
    // the physics settings do not name the layer, which no object has.
    int huntingZoneLayerMask = -1;
    int PaymentZoneLayerMask = -1;
    int spawnZoneLayerMask = -1;
    int tradeZoneLayerMask = -1;
    int upgradeZoneLayerMask = -1;
};

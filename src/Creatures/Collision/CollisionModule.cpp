/*
 * Looks up the zone layers' numbers by name and sorts a collider's layer into a zone kind by
 * comparing with them. The lookup happens once per module, so the physics layers must be set up
 * before one is constructed.
 */
#include "Creatures/Collision/CollisionModule.h"

#include "Engine/Core/Layers.h"

CollisionModule::CollisionModule()
    : huntingZoneLayerMask(Engine::Layers::NameToLayer(HuntingZoneLayerName)),
      PaymentZoneLayerMask(Engine::Layers::NameToLayer(PaymentZoneLayerName)),
      spawnZoneLayerMask(Engine::Layers::NameToLayer(SpawnZoneLayerName)),
      tradeZoneLayerMask(Engine::Layers::NameToLayer(TradeZoneLayerName)),
      upgradeZoneLayerMask(Engine::Layers::NameToLayer(UpgradeZoneLayerName)) {}

ECollisionType CollisionModule::CheckLayer(int layer) const {
    // A missing layer name is stored as -1, so a negative layer would otherwise match that zone
    // kind.
    if (layer < 0) return ECollisionType::None;
    if (layer == tradeZoneLayerMask) return ECollisionType::TradeZone;
    if (layer == upgradeZoneLayerMask) return ECollisionType::UpgradeZone;
    if (layer == huntingZoneLayerMask) return ECollisionType::HuntingZone;
    if (layer == spawnZoneLayerMask) return ECollisionType::SpawnZone;
    if (layer == PaymentZoneLayerMask) return ECollisionType::PaymentZone;
    return ECollisionType::None;
}

/*
 * Serves a delivery man's figures from its data asset; only the pointer is kept, so the asset must
 * outlive the module.
 */
#include "Creatures/DeliveryManStatsModule.h"

#include <stdexcept>

#include "Managers/DataAssets/CreatureDataSO.h"

namespace {
const DeliveryManDataSO* Required(const DeliveryManDataSO* asset) {
    if (!asset) throw std::invalid_argument("DeliveryManStatsModule: no delivery-man data asset");
    return asset;
}
}  // namespace

// Required runs in the member initialiser, so the body and the getters below can dereference the
// asset without testing it again.
DeliveryManStatsModule::DeliveryManStatsModule(const DeliveryManDataSO* deliveryManDataSo)
    : _deliveryManDataSo(Required(deliveryManDataSo)) {
    movementSpeed = _deliveryManDataSo->BaseMovementSpeed;
}

int DeliveryManStatsModule::MaxProductInventorySize() const { return _deliveryManDataSo->BaseInventorySize; }
float DeliveryManStatsModule::WaitingTime() const { return _deliveryManDataSo->BaseInteractionStandbySecond; }

float DeliveryManStatsModule::LoadingWaitTime() const { return _deliveryManDataSo->LoadingWaitSecond; }

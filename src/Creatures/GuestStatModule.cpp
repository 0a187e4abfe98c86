/*
 * Serves a guest's speed, patience and bag size; without a data asset speed and patience are 0,
 * and a target of -3 gives a bag size of 0.
 */
#include "Creatures/GuestStatModule.h"

#include <algorithm>

#include "Managers/DataAssets/CreatureDataSO.h"

GuestStatModule::GuestStatModule(const GuestDataSO* guestDataSo) : _guestDataSo(guestDataSo) {
    movementSpeed = guestDataSo ? guestDataSo->BaseMovementSpeed : 0.f;
}

float GuestStatModule::WaitingTime() const { return _guestDataSo ? _guestDataSo->BaseInteractionStandbySecond : 0.f; }

void GuestStatModule::SetMaxInventorySize(int targetPurchaseQuantity) {
    // A bag cannot hold less than nothing.
    _maxProductInventorySize = std::max(0, targetPurchaseQuantity);
}

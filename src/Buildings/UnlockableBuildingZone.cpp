/*
 * Keeps the building's own count of gold paid and pushes it into the unlock zone module, which
 * shows it, saves the remainder and opens. Each landing and each restore runs through
 * HandleOnMoneyReceived.
 */
#include "Buildings/UnlockableBuildingZone.h"

#include "Buildings/Unlock/UnlockZoneModule.h"

EUnlockZoneType UnlockableBuildingZone::UnlockZoneType() const {
    const ::UnlockZoneModule* module = UnlockZoneModule();
    return module ? module->UnlockZoneType() : EUnlockZoneType::Building;
}

EActiveStatus UnlockableBuildingZone::ActiveStatus() const {
    const ::UnlockZoneModule* module = UnlockZoneModule();
    return module ? module->ActiveStatus() : EActiveStatus::Active;
}

int UnlockableBuildingZone::RequiredGoldForUnlock() const {
    const ::UnlockZoneModule* module = UnlockZoneModule();
    return module ? module->RequiredGoldForUnlock() : 0;
}

void UnlockableBuildingZone::HandleOnMoneyReceived(int value) {
    _currentGoldForUnlock += value;
    ::UnlockZoneModule* module = UnlockZoneModule();
    if (!module) return;
    module->SetCurrentGoldForUnlock(_currentGoldForUnlock);
    module->UpdateViewModel();
    // Done before opening, since KeepRemainder ignores an Active pad. With a price of 50, 20
    // landed and 10 in flight, the save keeps 20 while the pad shows 30.
    module->KeepRemainder(_currentGoldForUnlock + CoinsInFlightToPad());
    if (_currentGoldForUnlock >= module->RequiredGoldForUnlock() && !IsUnlocked) {
        module->SetCurrentState(EActiveStatus::Active);
        IsUnlocked = true;
    }
}

void UnlockableBuildingZone::RestorePaidGold(int gold) {
    // Reset first, so the restored amount replaces the count instead of adding to it.
    _currentGoldForUnlock = 0;
    HandleOnMoneyReceived(gold);
}

void UnlockableBuildingZone::KeepUnlockRemainder() {
    if (::UnlockZoneModule* module = UnlockZoneModule())
        module->KeepRemainder(_currentGoldForUnlock + CoinsInFlightToPad());
}

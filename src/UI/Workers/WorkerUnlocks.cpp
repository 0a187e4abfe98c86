#include "UI/Workers/WorkerUnlocks.h"

#include "Stages/VillageZoneController.h"

void WorkerUnlocks::RaiseUnlockSale() {
    // The desk listens here once it brings out its cashier.
}

void WorkerUnlocks::RaiseDeliveryUnlock() { VillageZoneController::OnDeliveryUnlock().Invoke(); }

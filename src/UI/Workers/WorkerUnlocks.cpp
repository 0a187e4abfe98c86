/*
 * Forwards each sale to its receiver's event, so the panel needs neither receiver's header.
 */
#include "UI/Workers/WorkerUnlocks.h"

#include "Buildings/ManagementDesk.h"
#include "Stages/VillageZoneController.h"

void WorkerUnlocks::RaiseUnlockSale() { ManagementDesk::OnUnlockSale().Invoke(); }

void WorkerUnlocks::RaiseDeliveryUnlock() { VillageZoneController::OnDeliveryUnlock().Invoke(); }

#pragma once
// The unlock events the worker panel raises: the desk brings out the cashier, the village
// zone spawns a delivery man. Each answers by storing its flag.
namespace WorkerUnlocks {

void RaiseUnlockSale();
void RaiseDeliveryUnlock();

}  // namespace WorkerUnlocks

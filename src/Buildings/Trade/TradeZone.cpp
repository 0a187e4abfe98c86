/*
 * Forwards a creature's dealings to the owner's two inventories and keeps no goods or coin count
 * itself. Giving, the coins in flight and the acceptance checks go to the receiver inventory,
 * while queueing to take goes to the sender inventory. Either may be null, and calls that need it
 * then do nothing or answer zero or false.
 */
#include "Buildings/Trade/TradeZone.h"

#include <limits>

#include "Buildings/Inventories/IBuildingInventoryModule.h"
#include "Buildings/Inventories/ICreatureItemReceiver.h"
#include "Engine/Core/Reflect.h"

void TradeZone::RegisterReference(IUnlockZoneProperty* buildingZone, Engine::Transform* receiverTransform,
                                  IBuildingInventoryModule* buildingReceiverInventoryModule,
                                  IBuildingInventoryModule* buildingSenderInventoryModule, std::string buildingKey,
                                  std::string inputItemKey) {
    _building = buildingZone;
    _receiverTransform = receiverTransform;
    _buildingReceiverInventoryModule = buildingReceiverInventoryModule;
    _buildingSenderInventoryModule = buildingSenderInventoryModule;
    _buildingKey = std::move(buildingKey);
    _inputItemKey = std::move(inputItemKey);
}

int TradeZone::TempMoney() const {
    return _buildingReceiverInventoryModule ? _buildingReceiverInventoryModule->TempMoney() : 0;
}

void TradeZone::SetTempMoney(int value) {
    if (_buildingReceiverInventoryModule) _buildingReceiverInventoryModule->SetTempMoney(value);
}

bool TradeZone::RegisterItemReceiver(ICreatureItemReceiver* itemReceiver, bool registered) {
    return _buildingSenderInventoryModule &&
           _buildingSenderInventoryModule->RegisterItemReceiver(itemReceiver, registered);
}

// With a price of 100, 30 paid and 20 in flight the answer is 50, so coins still travelling are
// not asked for twice. When more is paid and in flight than the price, the result is negative.
int TradeZone::CanReceiveMoney() const {
    const IUnlockZoneProperty* building = _building.Get();
    if (!building) return 0;
    // Worked out wide: a price from content near the int limit must not wrap into a debt.
    const long long lacking =
        static_cast<long long>(building->RequiredGoldForUnlock()) - building->CurrentGoldForUnlock() - TempMoney();
    constexpr long long most = std::numeric_limits<int>::max();
    constexpr long long least = std::numeric_limits<int>::min();
    // Clamping before the narrowing cast keeps the sign: a lack of 3,000,000,000 would come back
    // as 2,147,483,647 instead of a negative number that reads as nothing to pay.
    return static_cast<int>(lacking > most ? most : lacking < least ? least : lacking);
}

void TradeZone::ReceiveItemThroughTransfer(const std::string& inputItemKey, int count,
                                           Engine::Vector3 currentSenderPosition) {
    if (_buildingReceiverInventoryModule)
        _buildingReceiverInventoryModule->ReceiveItemThroughTransfer(inputItemKey, count, currentSenderPosition);
}

bool TradeZone::HasMatchingItem(const std::string& inventoryKey) const {
    return _buildingReceiverInventoryModule && _buildingReceiverInventoryModule->HasMatchingItem(inventoryKey);
}

bool TradeZone::CanReceiveItem() const {
    return _buildingReceiverInventoryModule && _buildingReceiverInventoryModule->CanReceiveItem();
}

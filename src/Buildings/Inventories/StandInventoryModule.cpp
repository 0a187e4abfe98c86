/*
 * Handles what lands at a stand: goods are booked and the new count is announced, while money is
 * passed on through its own event. Money is tried first, and when the relay takes the item the
 * method ends, so coins neither enter the book nor trigger a stock update.
 */
#include "Buildings/Inventories/StandInventoryModule.h"

#include "Buildings/Stats/StandStatsModule.h"

StandInventoryModule::StandInventoryModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransform,
                                           const StandStatsModule* standStatsModule, IItemFactory* itemFactory,
                                           std::string inputItemKey, std::string outputItemKey, std::string buildingKey)
    : SavedBuildingInventoryModule(senderTransform, receiverTransform, itemFactory, standStatsModule,
                                   &SaveRecord::BuildingOutputItems, std::move(inputItemKey), std::move(outputItemKey)),
      _buildingKey(std::move(buildingKey)) {}

void StandInventoryModule::OnItemReceived(const std::string& inputItemKey, IItem* item) {
    if (RelayMoney(inputItemKey, item, _onMoneyReceived)) return;
    // Booking comes before the count is read, so listeners hear the total with this item included.
    BookAndReturn(inputItemKey, item);
    OnUpdateStackedItem.Invoke(GetItemCount(inputItemKey));
}

/*
 * Books payments in the saved output items and then reports the pile's new total; coins get no
 * relay here, so a money key is stocked like any other.
 */
#include "Buildings/Inventories/ManagementDeskInventoryModule.h"

#include "Buildings/Stats/ManagementDeskStatsModule.h"

ManagementDeskInventoryModule::ManagementDeskInventoryModule(Engine::Transform* senderTransform,
                                                             Engine::Transform* receiverTransform,
                                                             const ManagementDeskStatsModule* managementDeskStatsModule,
                                                             IItemFactory* itemFactory, std::string inputItemKey,
                                                             std::string outputItemKey)
    : SavedBuildingInventoryModule(senderTransform, receiverTransform, itemFactory, managementDeskStatsModule,
                                   &SaveRecord::BuildingOutputItems, std::move(inputItemKey), std::move(outputItemKey)) {}

void ManagementDeskInventoryModule::OnItemReceived(const std::string& inputItemKey, IItem* item) {
    BookAndReturn(inputItemKey, item);
    // Needs the booking done first: with 20 on the pile and 15 arriving, listeners get 35.
    OnUpdateStackedItem.Invoke(GetItemCount(inputItemKey));
}

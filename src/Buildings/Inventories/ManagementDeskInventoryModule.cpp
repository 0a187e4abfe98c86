#include "Buildings/Inventories/ManagementDeskInventoryModule.h"

#include "Buildings/Stats/ManagementDeskStatsModule.h"

ManagementDeskInventoryModule::ManagementDeskInventoryModule(Engine::Transform* senderTransform,
                                                             Engine::Transform* receiverTransform,
                                                             const ManagementDeskStatsModule* managementDeskStatsModule,
                                                             IItemFactory* itemFactory, std::string inputItemKey,
                                                             std::string outputItemKey)
    : BuildingInventoryModule(senderTransform, receiverTransform, itemFactory, managementDeskStatsModule,
                              std::move(inputItemKey), std::move(outputItemKey)),
      _managementDeskStatsModule(managementDeskStatsModule) {}

InventoryModule::ItemBook& ManagementDeskInventoryModule::Inventory() {
    return StoredBook(&SaveRecord::BuildingOutputItems, _managementDeskStatsModule->BuildingKey());
}
const InventoryModule::ItemBook& ManagementDeskInventoryModule::Inventory() const {
    return StoredBook(&SaveRecord::BuildingOutputItems, _managementDeskStatsModule->BuildingKey());
}
void ManagementDeskInventoryModule::SetInventory(ItemBook inventory) {
    ReplaceStoredBook(&SaveRecord::BuildingOutputItems, _managementDeskStatsModule->BuildingKey(),
                      std::move(inventory));
}

void ManagementDeskInventoryModule::OnItemReceived(const std::string& inputItemKey, IItem* item) {
    BookAndReturn(inputItemKey, item);
    OnUpdateStackedItem.Invoke(GetItemCount(inputItemKey));
}

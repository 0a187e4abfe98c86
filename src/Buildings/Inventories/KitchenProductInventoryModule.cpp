#include "Buildings/Inventories/KitchenProductInventoryModule.h"

#include "Buildings/Stats/KitchenStatsModule.h"

KitchenProductInventoryModule::KitchenProductInventoryModule(Engine::Transform* senderTransform,
                                                             Engine::Transform* receiverTransform,
                                                             const KitchenStatsModule* kitchenStatsModule,
                                                             IItemFactory* itemFactory, std::string inputItemKey,
                                                             std::string outputItemKey)
    : BuildingInventoryModule(senderTransform, receiverTransform, itemFactory, kitchenStatsModule,
                              std::move(inputItemKey), std::move(outputItemKey)),
      _kitchenStatsModule(kitchenStatsModule) {}

InventoryModule::ItemBook& KitchenProductInventoryModule::Inventory() {
    return StoredBook(&SaveRecord::BuildingOutputItems, _kitchenStatsModule->BuildingKey());
}
const InventoryModule::ItemBook& KitchenProductInventoryModule::Inventory() const {
    return StoredBook(&SaveRecord::BuildingOutputItems, _kitchenStatsModule->BuildingKey());
}
void KitchenProductInventoryModule::SetInventory(ItemBook inventory) {
    ReplaceStoredBook(&SaveRecord::BuildingOutputItems, _kitchenStatsModule->BuildingKey(), std::move(inventory));
}

void KitchenProductInventoryModule::OnItemReceived(const std::string& inputItemKey, IItem* item) {
    BookAndReturn(inputItemKey, item);
    OnUpdateStackedItem.Invoke(GetItemCount(inputItemKey));
}

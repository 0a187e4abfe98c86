#include "Buildings/Inventories/KitchenMaterialInventoryModule.h"

#include "Buildings/Stats/KitchenStatsModule.h"

KitchenMaterialInventoryModule::KitchenMaterialInventoryModule(Engine::Transform* senderTransform,
                                                               Engine::Transform* receiverTransform,
                                                               const KitchenStatsModule* kitchenStatsModule,
                                                               IItemFactory* itemFactory, std::string inputItemKey,
                                                               std::string outputItemKey)
    : BuildingInventoryModule(senderTransform, receiverTransform, itemFactory, kitchenStatsModule,
                              std::move(inputItemKey), std::move(outputItemKey)),
      _kitchenStatsModule(kitchenStatsModule) {}

InventoryModule::ItemBook& KitchenMaterialInventoryModule::Inventory() {
    return StoredBook(&SaveRecord::BuildingInputItems, _kitchenStatsModule->BuildingKey());
}
const InventoryModule::ItemBook& KitchenMaterialInventoryModule::Inventory() const {
    return StoredBook(&SaveRecord::BuildingInputItems, _kitchenStatsModule->BuildingKey());
}
void KitchenMaterialInventoryModule::SetInventory(ItemBook inventory) {
    ReplaceStoredBook(&SaveRecord::BuildingInputItems, _kitchenStatsModule->BuildingKey(), std::move(inventory));
}

void KitchenMaterialInventoryModule::OnItemReceived(const std::string& inputItemKey, IItem* item) {
    if (RelayMoney(inputItemKey, item, _onMoneyReceived)) return;
    BookAndReturn(inputItemKey, item);
}

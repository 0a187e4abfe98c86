#include "Buildings/Inventories/StandInventoryModule.h"

#include "Buildings/Stats/StandStatsModule.h"

StandInventoryModule::StandInventoryModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransform,
                                           const StandStatsModule* standStatsModule, IItemFactory* itemFactory,
                                           std::string inputItemKey, std::string outputItemKey, std::string buildingKey)
    : BuildingInventoryModule(senderTransform, receiverTransform, itemFactory, standStatsModule,
                              std::move(inputItemKey), std::move(outputItemKey)),
      _standStatsModule(standStatsModule),
      _buildingKey(std::move(buildingKey)) {}

InventoryModule::ItemBook& StandInventoryModule::Inventory() {
    return StoredBook(&SaveRecord::BuildingOutputItems, _standStatsModule->BuildingKey());
}
const InventoryModule::ItemBook& StandInventoryModule::Inventory() const {
    return StoredBook(&SaveRecord::BuildingOutputItems, _standStatsModule->BuildingKey());
}
void StandInventoryModule::SetInventory(ItemBook inventory) {
    ReplaceStoredBook(&SaveRecord::BuildingOutputItems, _standStatsModule->BuildingKey(), std::move(inventory));
}

void StandInventoryModule::OnItemReceived(const std::string& inputItemKey, IItem* item) {
    if (RelayMoney(inputItemKey, item, _onMoneyReceived)) return;
    BookAndReturn(inputItemKey, item);
    OnUpdateStackedItem.Invoke(GetItemCount(inputItemKey));
}

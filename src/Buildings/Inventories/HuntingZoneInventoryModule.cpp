/*
 * Handles what lands on a hunting zone's pad: RelayMoney gets the item first, and what it declines
 * goes back to the factory unbooked. The book accessors all resolve to one entry, the zone's key
 * among the save record's output items.
 */
#include "Buildings/Inventories/HuntingZoneInventoryModule.h"

#include "Items/IItem.h"

HuntingZoneInventoryModule::HuntingZoneInventoryModule(Engine::Transform* senderTransform,
                                                       Engine::Transform* receiverTransform, IItemFactory* itemFactory,
                                                       const BuildingStatsModule* upgradableBuildingStatsModule,
                                                       std::string inputItemKey, std::string outputItemKey,
                                                       std::string huntingZoneKey)
    : BuildingInventoryModule(senderTransform, receiverTransform, itemFactory, upgradableBuildingStatsModule,
                              std::move(inputItemKey), std::move(outputItemKey)),
      _huntingZoneKey(std::move(huntingZoneKey)) {}

InventoryModule::ItemBook& HuntingZoneInventoryModule::Inventory() {
    return StoredBook(&SaveRecord::BuildingOutputItems, _huntingZoneKey);
}
// Reading does not create the entry: with a game running, a key with no stored book yields a
// shared empty one.
const InventoryModule::ItemBook& HuntingZoneInventoryModule::Inventory() const {
    return StoredBook(&SaveRecord::BuildingOutputItems, _huntingZoneKey);
}
void HuntingZoneInventoryModule::SetInventory(ItemBook inventory) {
    ReplaceStoredBook(&SaveRecord::BuildingOutputItems, _huntingZoneKey, std::move(inventory));
}

void HuntingZoneInventoryModule::OnItemReceived(const std::string& inputItemKey, IItem* item) {
    // Only coins come here; whatever else lands is not booked.
    if (RelayMoney(inputItemKey, item, _onMoneyReceived)) return;
    // Reached only when RelayMoney declined the item; it is not pushed on the carried stack, so it
    // is given back here.
    if (IItemFactory* factory = ItemFactory()) factory->ReturnItem(item);
}

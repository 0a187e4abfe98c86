/*
 * Keeps a building's store as one book in the save record, found by the shelf fixed at
 * construction plus the key the stats module reports, so reading, replacing and naming the book
 * all lead to the same place.
 */
#include "Buildings/Inventories/SavedBuildingInventoryModule.h"

#include "Buildings/Stats/BuildingStatsModule.h"

SavedBuildingInventoryModule::SavedBuildingInventoryModule(Engine::Transform* senderTransform,
                                                           Engine::Transform* receiverTransform,
                                                           IItemFactory* itemFactory,
                                                           const BuildingStatsModule* buildingStatsModule,
                                                           BookShelf shelf, std::string inputItemKey,
                                                           std::string outputItemKey)
    : BuildingInventoryModule(senderTransform, receiverTransform, itemFactory, buildingStatsModule,
                              std::move(inputItemKey), std::move(outputItemKey)),
      _shelf(shelf) {}

InventoryModule::ItemBook& SavedBuildingInventoryModule::Inventory() {
    // The key is asked for on every call and the pointer is used unchecked, so the stats module
    // must still be alive whenever the book is reached.
    return StoredBook(_shelf, buildingStatsModule->BuildingKey());
}
const InventoryModule::ItemBook& SavedBuildingInventoryModule::Inventory() const {
    return StoredBook(_shelf, buildingStatsModule->BuildingKey());
}
// Uses the same shelf and key as Inventory(), so the place reported is the one the items are
// really booked in.
std::optional<SavedBookPlace> SavedBuildingInventoryModule::SavedBook() const {
    return SavedBookPlace::Shelf(_shelf, buildingStatsModule->BuildingKey());
}

void SavedBuildingInventoryModule::SetInventory(ItemBook inventory) {
    ReplaceStoredBook(_shelf, buildingStatsModule->BuildingKey(), std::move(inventory));
}

/*
 * Books landed products among the saved output items, then tells listeners the stock of that key
 * as a total, not the amount that just arrived.
 */
#include "Buildings/Inventories/KitchenProductInventoryModule.h"

#include "Buildings/Stats/KitchenStatsModule.h"

KitchenProductInventoryModule::KitchenProductInventoryModule(Engine::Transform* senderTransform,
                                                             Engine::Transform* receiverTransform,
                                                             const KitchenStatsModule* kitchenStatsModule,
                                                             IItemFactory* itemFactory, std::string inputItemKey,
                                                             std::string outputItemKey)
    : SavedBuildingInventoryModule(senderTransform, receiverTransform, itemFactory, kitchenStatsModule,
                                   &SaveRecord::BuildingOutputItems, std::move(inputItemKey), std::move(outputItemKey)) {}

void KitchenProductInventoryModule::OnItemReceived(const std::string& inputItemKey, IItem* item) {
    BookAndReturn(inputItemKey, item);
    // Raised after booking so the total includes this arrival: 4 in stock and 1 landed gives 5.
    OnUpdateStackedItem.Invoke(GetItemCount(inputItemKey));
}

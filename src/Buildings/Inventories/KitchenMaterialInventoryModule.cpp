/*
 * Splits what lands at a kitchen's input side: RelayMoney sees each arrival first, and only what
 * it declines is booked in the saved input items.
 */
#include "Buildings/Inventories/KitchenMaterialInventoryModule.h"

#include "Buildings/Stats/KitchenStatsModule.h"

KitchenMaterialInventoryModule::KitchenMaterialInventoryModule(Engine::Transform* senderTransform,
                                                               Engine::Transform* receiverTransform,
                                                               const KitchenStatsModule* kitchenStatsModule,
                                                               IItemFactory* itemFactory, std::string inputItemKey,
                                                               std::string outputItemKey)
    : SavedBuildingInventoryModule(senderTransform, receiverTransform, itemFactory, kitchenStatsModule,
                                   &SaveRecord::BuildingInputItems, std::move(inputItemKey), std::move(outputItemKey)) {}

void KitchenMaterialInventoryModule::OnItemReceived(const std::string& inputItemKey, IItem* item) {
    // Must come before the booking: coins entered in the book would add to CurrentInventorySize
    // and use up room meant for materials.
    if (RelayMoney(inputItemKey, item, _onMoneyReceived)) return;
    BookAndReturn(inputItemKey, item);
}

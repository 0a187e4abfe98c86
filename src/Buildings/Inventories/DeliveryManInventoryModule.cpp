#include "Buildings/Inventories/DeliveryManInventoryModule.h"

#include "Items/IItem.h"

void DeliveryManInventoryModule::OnItemReceived(const std::string& inputItemKey, IItem* item) {
    AddItem(inputItemKey, item->Count());
    PushSpawnedItem(ReceiverTransform(), item, true);
}

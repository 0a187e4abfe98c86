/*
 * Books an arriving can by its count and keeps the item on the carrier; each tick restacks before
 * the base class runs, so heights are set ahead of that tick's sending.
 */
#include "Buildings/Inventories/DeliveryManInventoryModule.h"

#include "Engine/Core/Transform.h"
#include "Items/IItem.h"

void DeliveryManInventoryModule::OnItemReceived(const std::string& inputItemKey, IItem* item) {
    AddItem(inputItemKey, item->Count());
    PushSpawnedItem(ReceiverTransform(), item, true);
}

void DeliveryManInventoryModule::Tick() {
    StackCarriedItems();
    NPCInventoryModule::Tick();
}

void DeliveryManInventoryModule::StackCarriedItems() {
    const Engine::Transform* point = ReceiverTransform();
    if (!point) return;
    const auto& stack = SpawnedItemStack();
    for (size_t i = 0; i < stack.size(); ++i) {
        Engine::Transform* t = stack[i]->Transform();
        if (t->Parent() != point) continue;  // on its way somewhere else
        // Height follows the stack index, so skipped items still hold their slot: index 2 sits at
        // 0.36.
        const Engine::Vector3 at{0.f, StackStep * static_cast<float>(i), 0.f};
        if (t->LocalPosition() != at) t->SetLocalPosition(at);
    }
}

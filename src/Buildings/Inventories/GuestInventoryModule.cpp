#include "Buildings/Inventories/GuestInventoryModule.h"

#include "Engine/Animation/Animator.h"
#include "Items/IItem.h"
#include "Managers/VolatileDataManager.h"

GuestInventoryModule::GuestInventoryModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransform,
                                           const IInventoryProperty* inventoryProperty, IItemFactory* itemFactory,
                                           ECreatureType creatureType, ENPCType npcType, Engine::Animator* animator)
    : NPCInventoryModule(senderTransform, receiverTransform, inventoryProperty, itemFactory, creatureType, npcType),
      _animator(animator) {}

std::optional<std::pair<std::string, int>> GuestInventoryModule::GetItem() const {
    for (const auto& [key, count] : Inventory())
        if (count > 0) return std::make_pair(key, count);
    return std::nullopt;
}

void GuestInventoryModule::Reset() {
    ClearBook();
    // A guest carries one item; should it ever hold more, none may stay on it in the pool.
    while (IItem* carried = PopSpawnedItem())
        if (IItemFactory* factory = ItemFactory()) factory->ReturnItem(carried);
}

void GuestInventoryModule::OnItemReceived(const std::string& inputItemKey, IItem* item) {
    AddItem(inputItemKey, item->Count());
    // A can is sold when the guest takes it; it is paid for at the desk.
    VolatileDataManager::Instance().Counters.cansSold += item->Count();
    PushSpawnedItem(ReceiverTransform(), item, true);
    if (!CanReceiveItem()) _onTargetQuantityReceived.Invoke();
    if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger("Jump");
}

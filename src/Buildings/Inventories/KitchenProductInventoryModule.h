#pragma once
// A kitchen's product store, kept in the save under the kitchen's key: the products the
// kitchen makes land here, and it hands them out one by one to the creatures that take at the
// kitchen's zones.
#include <string>

#include "Buildings/Inventories/BuildingInventoryModule.h"

class KitchenStatsModule;

class KitchenProductInventoryModule : public BuildingInventoryModule {
public:
    KitchenProductInventoryModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransform,
                                  const KitchenStatsModule* kitchenStatsModule, IItemFactory* itemFactory,
                                  std::string inputItemKey, std::string outputItemKey);

    ItemBook& Inventory() override;
    const ItemBook& Inventory() const override;
    void SetInventory(ItemBook inventory) override;

protected:
    void OnItemReceived(const std::string& inputItemKey, IItem* item) override;

private:
    const KitchenStatsModule* const _kitchenStatsModule;
};

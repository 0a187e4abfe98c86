#pragma once
// A kitchen's product store, kept in the save under the kitchen's key: the products the
// kitchen makes land here, and it hands them out one by one to the creatures that take at the
// kitchen's zones.
#include <string>

#include "Buildings/Inventories/SavedBuildingInventoryModule.h"

class KitchenStatsModule;

class KitchenProductInventoryModule : public SavedBuildingInventoryModule {
public:
    KitchenProductInventoryModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransform,
                                  const KitchenStatsModule* kitchenStatsModule, IItemFactory* itemFactory,
                                  std::string inputItemKey, std::string outputItemKey);

protected:
    void OnItemReceived(const std::string& inputItemKey, IItem* item) override;

};

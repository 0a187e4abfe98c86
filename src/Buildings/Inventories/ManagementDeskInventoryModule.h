#pragma once
// The desk's money pile, kept in the save under the desk's key. Payments are booked on it at
// once; while the player waits at the desk's trade zone it hands out a chunk of up to 4 coins
// every frame. Handing out lowers the count but keeps the key, so the pile may hold 0 coins.
#include <string>

#include "Buildings/Inventories/SavedBuildingInventoryModule.h"
#include "Buildings/Inventories/IManagementDeskInventoryModule.h"

class ManagementDeskStatsModule;

class ManagementDeskInventoryModule : public SavedBuildingInventoryModule, public IManagementDeskInventoryModule {
public:
    ManagementDeskInventoryModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransform,
                                  const ManagementDeskStatsModule* managementDeskStatsModule, IItemFactory* itemFactory,
                                  std::string inputItemKey, std::string outputItemKey);

protected:
    void OnItemReceived(const std::string& inputItemKey, IItem* item) override;

};

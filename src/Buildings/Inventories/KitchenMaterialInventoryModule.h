#pragma once
// A kitchen's material store, kept in the save under the kitchen's key. It books the
// materials creatures give at the kitchen's zones; coins paid at the kitchen's unlock pad land
// here too and are only reported to the kitchen, which counts them towards its unlock.
#include <string>

#include "Buildings/Inventories/SavedBuildingInventoryModule.h"
#include "Engine/Core/Event.h"

class KitchenStatsModule;

class KitchenMaterialInventoryModule : public SavedBuildingInventoryModule {
public:
    KitchenMaterialInventoryModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransform,
                                   const KitchenStatsModule* kitchenStatsModule, IItemFactory* itemFactory,
                                   std::string inputItemKey, std::string outputItemKey);

    // Coins that landed on the kitchen's unlock pad.
    Engine::Event<int>& OnMoneyReceived() { return _onMoneyReceived; }

protected:
    void OnItemReceived(const std::string& inputItemKey, IItem* item) override;

private:
    Engine::Event<int> _onMoneyReceived;
};

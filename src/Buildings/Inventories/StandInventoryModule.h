#pragma once
// A stand's shelf, kept in the save under the stand's key: it books the products creatures
// give and hands them to the guests queued at the stand. Coins paid at the stand's unlock pad
// land here too and are only reported to the stand.
#include <string>

#include "Buildings/Inventories/SavedBuildingInventoryModule.h"
#include "Engine/Core/Event.h"

class StandStatsModule;

class StandInventoryModule : public SavedBuildingInventoryModule {
public:
    StandInventoryModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransform,
                         const StandStatsModule* standStatsModule, IItemFactory* itemFactory, std::string inputItemKey,
                         std::string outputItemKey, std::string buildingKey);

    // Coins that landed on the stand's unlock pad.
    Engine::Event<int>& OnMoneyReceived() { return _onMoneyReceived; }

protected:
    void OnItemReceived(const std::string& inputItemKey, IItem* item) override;

private:
    Engine::Event<int> _onMoneyReceived;
    const std::string _buildingKey;
};

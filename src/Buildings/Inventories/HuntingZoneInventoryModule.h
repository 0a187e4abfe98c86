#pragma once
// A hunting zone's inventory: it stores nothing and only relays to the zone the coins that
// land on the zone's unlock pad. The zone gives it no stats, so it has no capacity.
#include <string>

#include "Buildings/Inventories/BuildingInventoryModule.h"
#include "Buildings/Inventories/IHuntingZoneInventoryModule.h"
#include "Engine/Core/Event.h"

class HuntingZoneInventoryModule : public BuildingInventoryModule, public IHuntingZoneInventoryModule {
public:
    HuntingZoneInventoryModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransform,
                               IItemFactory* itemFactory, const BuildingStatsModule* upgradableBuildingStatsModule,
                               std::string inputItemKey, std::string outputItemKey, std::string huntingZoneKey);

    Engine::Event<int>& OnMoneyReceived() override { return _onMoneyReceived; }

    ItemBook& Inventory() override;
    const ItemBook& Inventory() const override;
    void SetInventory(ItemBook inventory) override;

protected:
    void OnItemReceived(const std::string& inputItemKey, IItem* item) override;

private:
    const std::string _huntingZoneKey;
    Engine::Event<int> _onMoneyReceived;
};

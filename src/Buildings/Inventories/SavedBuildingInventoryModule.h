#pragma once
// A building's store whose book lives in the save record: on one shelf of the record (the
// materials a kitchen waits on, or the goods and coins a building holds), under the building's
// key, so what a building holds survives a restart.
#include <string>

#include "Buildings/Inventories/BuildingInventoryModule.h"

class SavedBuildingInventoryModule : public BuildingInventoryModule {
public:
    SavedBuildingInventoryModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransform,
                                 IItemFactory* itemFactory, const BuildingStatsModule* buildingStatsModule,
                                 BookShelf shelf, std::string inputItemKey, std::string outputItemKey);

    ItemBook& Inventory() override;
    const ItemBook& Inventory() const override;
    void SetInventory(ItemBook inventory) override;
    std::optional<SavedBookPlace> SavedBook() const override;

private:
    const BookShelf _shelf;
};

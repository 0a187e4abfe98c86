#pragma once
// A delivery man's load: what it takes at a kitchen stays in sight on it, stacked on its
// receive point, until it gives it at a stand.
#include <string>

#include "Buildings/Inventories/IDeliveryManInventoryModule.h"
#include "Buildings/Inventories/NPCInventoryModule.h"

class DeliveryManInventoryModule : public NPCInventoryModule, public IDeliveryManInventoryModule {
public:
    using NPCInventoryModule::NPCInventoryModule;

protected:
    void OnItemReceived(const std::string& inputItemKey, IItem* item) override;
};

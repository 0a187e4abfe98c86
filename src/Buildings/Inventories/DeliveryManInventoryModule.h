#pragma once
// A delivery man's load: what it takes at a kitchen stays in sight on it, stacked on its
// receive point one can above the other (so the load can be counted at a glance), until it
// gives it at a stand.
#include <string>

#include "Buildings/Inventories/IDeliveryManInventoryModule.h"
#include "Buildings/Inventories/NPCInventoryModule.h"

class DeliveryManInventoryModule : public NPCInventoryModule, public IDeliveryManInventoryModule {
public:
    // How far each carried can sits above the one under it.
    static constexpr float StackStep = 0.18f;

    using NPCInventoryModule::NPCInventoryModule;

    // Stacks what it carries, then gives at the zones it stands in.
    void Tick() override;

protected:
    void OnItemReceived(const std::string& inputItemKey, IItem* item) override;

private:
    // A landed can settles on its holder's point; each frame puts every can at its height.
    void StackCarriedItems();
};

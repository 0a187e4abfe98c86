#pragma once
// A guest's bag: it takes what the stand sends, keeps the item in sight on the guest, jumps
// at every arrival and says when it holds what the guest came for. The desk prices its first
// stocked key.
#include <optional>
#include <string>
#include <utility>

#include "Buildings/Inventories/IGuestInventoryModule.h"
#include "Buildings/Inventories/NPCInventoryModule.h"
#include "Engine/Core/Event.h"

namespace Engine {
class Animator;
}

class GuestInventoryModule : public NPCInventoryModule, public IGuestInventoryModule {
public:
    GuestInventoryModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransform,
                         const IInventoryProperty* inventoryProperty, IItemFactory* itemFactory,
                         ECreatureType creatureType, ENPCType npcType, Engine::Animator* animator);

    std::optional<std::pair<std::string, int>> GetItem() const override;
    void Reset() override;
    Engine::Event<>& OnTargetQuantityReceived() override { return _onTargetQuantityReceived; }

protected:
    void OnItemReceived(const std::string& inputItemKey, IItem* item) override;

private:
    // On the guest's sprite child; may be empty.
    Engine::Ref<Engine::Animator> _animator;
    Engine::Event<> _onTargetQuantityReceived;
};

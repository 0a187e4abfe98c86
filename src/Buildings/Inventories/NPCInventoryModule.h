#pragma once
// What guests and delivery men share: a book of their own (they are pooled and not saved),
// the NPC kind that the zones' access lists name, and the receive point both as where items
// leave and where they land.
#include "Buildings/Inventories/CreatureInventoryModule.h"
#include "Creatures/ECreatureType.h"
#include "Creatures/ENPCType.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Items/IItemFactory.h"

class NPCInventoryModule : public CreatureInventoryModule {
public:
    NPCInventoryModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransform,
                       const IInventoryProperty* inventoryProperty, IItemFactory* itemFactory,
                       ECreatureType creatureType, ENPCType npcType);

    ECreatureType CreatureType() const override { return _creatureType; }
    ENPCType NPCType() const { return _npcType; }
    IItemFactory* ItemFactory() const override { return _itemFactory.Get(); }
    Engine::Transform* SenderTransform() const override { return _senderTransform.Get(); }
    Engine::Transform* ReceiverTransform() const override { return _receiverTransform.Get(); }

    ItemBook& Inventory() override { return _inventory; }
    const ItemBook& Inventory() const override { return _inventory; }
    void SetInventory(ItemBook inventory) override;

    // Starts a new visit or job with an empty book.
    void Initialize() override;

    // What it carries has been paid for: a save no longer gives it back.
    void MarkSold();

protected:
    bool AdmitsInput(ITradeZone* zone) const override;
    bool AdmitsOutput(ITradeZone* zone) const override;
    // The save does not keep this holder: goods on their way here go back where they came from.
    std::optional<SavedBookPlace> PlaceOnTheWay(const std::string& inputItemKey,
                                                const std::optional<SavedBookPlace>& giver) const override;
    void OnLandedFrom(const std::string& inputItemKey, const std::optional<SavedBookPlace>& giver) override;
    // Empties the book; what was carried is nobody's to give back any more.
    void ClearBook();

    const ENPCType _npcType;

private:
    Engine::Ref<Engine::Transform> _senderTransform;
    Engine::Ref<Engine::Transform> _receiverTransform;
    Engine::Ref<IItemFactory> _itemFactory;
    const ECreatureType _creatureType;
    ItemBook _inventory;
    // Where each carried key came from, and what a save gives back there.
    std::map<std::string, SavedBookPlace> _returnTo;
    std::map<std::string, UnbookedGoods::Ticket> _carried;
    // Keeps _carried in step with the book.
    void HoldCarried();
};

#pragma once
// The player's bag, kept in the save under "Player", so what the player carries survives a
// restart. It gives at the zones the player stands in, pays gold into unlock pads, and turns
// every coin that lands on it into gold. It never shows carried goods in the stage: the main
// panel's goods row and the count over the player's head show them.
#include <memory>
#include <string>

#include "Buildings/Inventories/CreatureInventoryModule.h"
#include "Creatures/ECreatureType.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Items/IItemFactory.h"
#include "UI/InventoryPanels/CurrentInventoryCountModel.h"
#include "UI/InventoryPanels/CurrentInventoryCountViewModel.h"
#include "UI/InventoryPanels/InventoryModel.h"
#include "UI/InventoryPanels/InventoryViewModel.h"

namespace UI::InventoryPanels {
class CurrentInventoryCountView;
class InventoryView;
}  // namespace UI::InventoryPanels

class PlayerInventoryModule : public CreatureInventoryModule {
public:
    // Binds the goods row of the main panel (when the stage has one) and the count display
    // over the player (when given) to this bag.
    PlayerInventoryModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransfrom,
                          const IInventoryProperty* inventoryProperty, IItemFactory* itemFactory,
                          ECreatureType creatureType,
                          UI::InventoryPanels::CurrentInventoryCountView* currentInventoryCountView);
    ~PlayerInventoryModule() override;

    ECreatureType CreatureType() const override { return _creatureType; }
    IItemFactory* ItemFactory() const override { return _itemFactory.Get(); }
    Engine::Transform* SenderTransform() const override { return _senderTransform.Get(); }
    Engine::Transform* ReceiverTransform() const override { return _receiverTransform.Get(); }

    ItemBook& Inventory() override;
    const ItemBook& Inventory() const override;
    void SetInventory(ItemBook inventory) override;
    std::optional<SavedBookPlace> SavedBook() const override;

    // Shows the saved bag on both displays.
    void Initialize() override;
    // Notes how long the player has stood still, then gives and pays as every bag does.
    void Tick() override;
    // Seconds the player has stood still (moving slower than StillSpeed), as of this frame.
    float StillSeconds() const { return _stillSeconds; }
    static constexpr float StillSpeed = 0.25f;
    void RemoveItem(const std::string& itemKey) override;

    const UI::InventoryPanels::InventoryViewModel& InventoryViewModel() const { return *_inventoryViewModel; }
    const UI::InventoryPanels::CurrentInventoryCountViewModel& CurrentInventoryCountViewModel() const {
        return *_currentInventoryCountViewModel;
    }

protected:
    bool AdmitsInput(ITradeZone* zone) const override;
    bool AdmitsOutput(ITradeZone* zone) const override;
    // An unlock pad takes gold only while it is on offer, from a player who has stood on it
    // for its moment: walking across one costs nothing.
    bool MayPayInto(ITradeZone* zone) const override;
    void OnItemReceived(const std::string& inputItemKey, IItem* item) override;
    // Coins flying to the player are gold as soon as a save comes.
    std::optional<SavedBookPlace> PlaceOnTheWay(const std::string& inputItemKey,
                                                const std::optional<SavedBookPlace>& giver) const override;

private:
    void UpdateInventoryViewModel();
    void UpdateCurrentInventoryCountViewModel();
    static UI::InventoryPanels::InventoryView* MainPanelInventoryView();

    Engine::Ref<Engine::Transform> _senderTransform;
    Engine::Ref<Engine::Transform> _receiverTransform;
    Engine::Ref<IItemFactory> _itemFactory;
    const ECreatureType _creatureType;
    Engine::Vector3 _lastPosition{};
    bool _seen = false;
    float _stillSeconds = 0.f;
    const std::string _bookName;
    // The views only point at these; each view drops its binding when it goes.
    std::unique_ptr<UI::InventoryPanels::InventoryModel> _inventoryModel;
    std::unique_ptr<UI::InventoryPanels::InventoryViewModel> _inventoryViewModel;
    std::unique_ptr<UI::InventoryPanels::CurrentInventoryCountModel> _currentInventoryCountModel;
    std::unique_ptr<UI::InventoryPanels::CurrentInventoryCountViewModel> _currentInventoryCountViewModel;
};

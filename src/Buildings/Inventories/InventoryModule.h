#pragma once
// What every holder of goods shares: the book of counts by item key, the two ways goods
// arrive (on a flying item, or at once), the capacity check, the send cadence, the coins
// promised to it that are still in the air, and the stack of items a creature carries in
// sight. Subclasses say where the book lives, how much fits, what an arrival books and whom
// they send to.
//
// Goods always move by the sender calling the receiver: the sender takes the units out of
// its own book at once, the receiver books them when the flying item lands, so goods in the
// air are in nobody's book.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Buildings/Inventories/IInventoryModule.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"
#include "Managers/SaveRecord.h"
#include "Managers/UnbookedGoods.h"

class IItem;
namespace Engine {
class Transform;
}

class InventoryModule : public virtual IInventoryModule {
public:
    using ItemBook = SaveRecord::ItemBook;

    // Seconds between two sent units of goods, and between two sends of money.
    static constexpr float SendItemInterval = 0.1f;
    static constexpr float SendMoneyInterval = 0.1f;

    InventoryModule();
    ~InventoryModule() override;
    InventoryModule(const InventoryModule&) = delete;
    InventoryModule& operator=(const InventoryModule&) = delete;

    // The book, changed in place. Where it lives is the subclass's choice; the stores and
    // the player keep theirs in the save record, so it is saved with it.
    virtual ItemBook& Inventory() = 0;
    // The book as it stands, without creating it.
    virtual const ItemBook& Inventory() const = 0;
    virtual void SetInventory(ItemBook inventory) = 0;

    int TempMoney() const override { return _tempMoney; }
    void SetTempMoney(int value) override { _tempMoney = value; }
    int CurrentInventorySize() const override;
    // True while goods are flying here (or while an arrival at once is being booked).
    bool IsItemReceiving() const override { return _unitsInFlight > 0 || _isItemReceiving; }
    // True starts an arrival at once; false also forgets the units in the air.
    void SetIsItemReceiving(bool value) override;
    // Units of goods flying here and not yet booked.
    int UnitsInFlight() const { return _unitsInFlight; }

    // Whether one more unit fits, counting every unit already in the air.
    bool CanReceiveItem() const override;
    bool HasMatchingItem(const std::string& inventoryKey) const override;
    void ReceiveItemThroughTransfer(const std::string& inputItemKey, int count,
                                    Engine::Vector3 currentSenderPosition) override;
    void ReceiveItemNoThroughTransfer(const std::string& inputItemKey, int count) override;
    Engine::Event<>& OnInventoryCountChanged() override { return _onInventoryCountChanged; }
    void Tick() override { SendItem(); }

    // Takes one unit of the key out of the book; the last unit takes the key with it. A key
    // the book does not hold changes nothing and raises nothing.
    virtual void RemoveItem(const std::string& itemKey);

    // Where the save keeps this holder's book; none for a holder the save does not keep.
    virtual std::optional<SavedBookPlace> SavedBook() const { return std::nullopt; }

    // Items this holder carries in sight, the last received on top.
    const std::vector<IItem*>& SpawnedItemStack() const { return _spawnedItemStack; }

    // Names of currencies ("Money", "Gold" ...) rather than of goods.
    static bool IsCurrencyKey(const std::string& key);
    // The key of coins on the stage.
    static const std::string& MoneyKey();

protected:
    // A flying item has landed (or goods arrived at once): book it, then keep the item or give
    // it back to the factory.
    virtual void OnItemReceived(const std::string& inputItemKey, IItem* item) = 0;
    // Where a save books goods flying here (`giver`: the store they left, when it is known):
    // this holder's own book, for goods; coins only where they are not counted otherwise.
    virtual std::optional<SavedBookPlace> PlaceOnTheWay(const std::string& inputItemKey,
                                                        const std::optional<SavedBookPlace>& giver) const;
    // After a landing from `giver` has been booked.
    virtual void OnLandedFrom(const std::string& inputItemKey, const std::optional<SavedBookPlace>& giver) {
        (void)inputItemKey;
        (void)giver;
    }
    // One item flies here with `count` units; a save until it lands books them at PlaceOnTheWay.
    void ReceiveFlying(const std::string& inputItemKey, int count, Engine::Vector3 currentSenderPosition,
                       const std::optional<SavedBookPlace>& giver);
    virtual void SendItem() = 0;

    void AddItem(const std::string& itemKey, int count);
    bool IsReadyToSend(bool isTargetTypeMoneny) const;
    void SetLastSendTime();
    void PushSpawnedItem(Engine::Transform* receiveTransfrom, IItem* item, bool isVisile);
    // Null when nothing is carried.
    IItem* PopSpawnedItem();

    // The book stored under `key` in one of the save record's book maps: made empty on first
    // write, and always the stored book itself. Without a running game root (a test, a tool)
    // the module keeps the book itself.
    using BookShelf = std::map<std::string, ItemBook> SaveRecord::*;
    ItemBook& StoredBook(BookShelf shelf, const std::string& key);
    const ItemBook& StoredBook(BookShelf shelf, const std::string& key) const;
    void ReplaceStoredBook(BookShelf shelf, const std::string& key, ItemBook inventory);

private:
    void Land(const std::string& inputItemKey, IItem* item, int unitsCounted, const std::optional<SavedBookPlace>& giver);

    std::vector<IItem*> _spawnedItemStack;
    int _tempMoney = 0;
    int _unitsInFlight = 0;
    bool _isItemReceiving = false;
    double _lastSendTime = 0.0;
    Engine::Event<> _onInventoryCountChanged;
    ItemBook _unsavedBook;
    // Landing callbacks hold this weakly, so an item that lands after its holder is gone
    // books nothing.
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

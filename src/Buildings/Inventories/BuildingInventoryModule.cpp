/*
 * Hands stock from the store's book to queued creatures and settles what arrives.
 * RegisterItemReceiver fills the queue, and SendItem peeks at its head and leaves it in place, so
 * one creature can be served over many frames. Each send passes through SendTo before the book is
 * lowered and listeners are told the new stock. RelayMoney and BookAndReturn handle arrivals: the
 * first keeps currencies out of the book, the second adds goods to it.
 */
#include "Buildings/Inventories/BuildingInventoryModule.h"

#include <algorithm>

#include "Buildings/Inventories/ICreatureItemReceiver.h"
#include "Buildings/Stats/BuildingStatsModule.h"
#include "Items/IItem.h"
#include "Managers/DataManager.h"

BuildingInventoryModule::BuildingInventoryModule(Engine::Transform* senderTransform,
                                                 Engine::Transform* receiverTransform, IItemFactory* itemFactory,
                                                 const BuildingStatsModule* buildingStatsModule,
                                                 std::string inputItemKey, std::string outputItemKey)
    : buildingStatsModule(buildingStatsModule),
      _senderTransform(senderTransform),
      _receiverTransform(receiverTransform),
      _itemFactory(itemFactory),
      _inputItemKey(std::move(inputItemKey)),
      _outputItemKey(std::move(outputItemKey)) {}

int BuildingInventoryModule::MaxInventorySize() const {
    return buildingStatsModule ? buildingStatsModule->MaxInventorySize() : 0;
}

// The token is taken from the receive point at this moment. A receiver without a receive point
// stays untracked, so IsGone is never true for it and it has to unregister itself.
BuildingInventoryModule::QueuedReceiver BuildingInventoryModule::QueuedReceiver::For(ICreatureItemReceiver* receiver) {
    QueuedReceiver entry{receiver, {}, false};
    if (!receiver) return entry;
    if (const Engine::Transform* receivePoint = receiver->ReceiverTransform()) {
        entry.token = receivePoint->AliveToken();
        entry.tracked = true;
    }
    return entry;
}

// Leaving answers true even if the receiver was not queued; joining answers false for null or a
// duplicate. The creature type's number is the queue priority.
bool BuildingInventoryModule::RegisterItemReceiver(ICreatureItemReceiver* itemReceiver, bool registered) {
    const QueuedReceiver entry = QueuedReceiver::For(itemReceiver);
    if (!registered) {
        _itemReceiverQueue.Remove(entry);
        return true;
    }
    if (!itemReceiver || _itemReceiverQueue.Contains(entry)) return false;
    _itemReceiverQueue.Enqueue(entry, static_cast<int>(itemReceiver->CreatureType()));
    return true;
}

int BuildingInventoryModule::GetItemCount(const std::string& inputItemKey) const {
    const ItemBook& book = Inventory();
    const auto entry = book.find(inputItemKey);
    return entry == book.end() ? 0 : entry->second;
}

void BuildingInventoryModule::Initialize() {
    _itemReceiverQueue.Clear();
    Inventory().clear();
}

void BuildingInventoryModule::SendItem() {
    QueuedReceiver head;
    // A creature that went away without leaving the queue is dropped; the next one waits for
    // the next frame.
    if (!_itemReceiverQueue.TryPeek(head)) return;
    if (head.IsGone()) {
        _itemReceiverQueue.Remove(head);
        return;
    }
    if (GetItemCount(_outputItemKey) <= 0) return;

    const Engine::Transform* sender = SenderTransform();
    const Engine::Vector3 from = sender ? sender->Position() : Engine::Vector3::Zero();
    if (_outputItemKey == MoneyKey()) {
        int& coins = Inventory()[_outputItemKey];
        const int chunk = std::min(coins, DataManager::GoldSendingMaximum());
        // The coins variable refers into the book, so this entry must not be erased while the
        // receiver runs. With 10 coins and a maximum of 4, successive sends carry 4, 4 and 2.
        SendTo(head.receiver, MoneyKey(), chunk, from);
        // The pile keeps its key at 0.
        coins -= chunk;
        OnUpdateStackedItem.Invoke(coins);
    } else {
        // A full head returns before the timer is touched and keeps its place.
        if (!head.receiver->CanReceiveItem()) return;
        if (!IsReadyToSend(false)) return;
        SendTo(head.receiver, _outputItemKey, 1, from);
        RemoveItem(_outputItemKey);
        OnUpdateStackedItem.Invoke(CurrentInventorySize());
    }
    SetLastSendTime();
}

void BuildingInventoryModule::SendTo(ICreatureItemReceiver* receiver, const std::string& key, int count,
                                     Engine::Vector3 from) const {
    if (const std::optional<SavedBookPlace> saved = SavedBook())
        receiver->ReceiveItemFrom(*saved, key, count, from);
    else
        receiver->ReceiveItemThroughTransfer(key, count, from);
}

bool BuildingInventoryModule::RelayMoney(const std::string& inputItemKey, IItem* item,
                                         Engine::Event<int>& onMoneyReceived) {
    if (!IsCurrencyKey(inputItemKey)) return false;
    if (inputItemKey == MoneyKey()) {
        const int coins = item->Count();
        // Lowers the promise that PayMoney raised when the coins set off: 4 promised and 4 landed
        // leave it where it began.
        SetTempMoney(TempMoney() - coins);
        onMoneyReceived.Invoke(coins);
    }
    if (IItemFactory* factory = ItemFactory()) factory->ReturnItem(item);
    return true;
}

void BuildingInventoryModule::BookAndReturn(const std::string& inputItemKey, IItem* item) {
    // The count is read before the item goes back, since the factory may reuse it. Without a
    // factory the goods are still booked.
    AddItem(inputItemKey, item->Count());
    if (IItemFactory* factory = ItemFactory()) factory->ReturnItem(item);
}

/*
 * Carries goods from one holder to another and keeps the count of what is booked, what is still in
 * the air and what is carried in sight. An incoming transfer gets an item from the factory, holds
 * a ticket for the save where a place is known, and books through OnItemReceived once the item
 * lands. Subclasses supply the book, the capacity and the booking, while the room check here adds
 * the units in flight to the book. Books kept in the save record are looked up again at every
 * access, with a private book standing in when no game root runs.
 */
#include "Buildings/Inventories/InventoryModule.h"

#include <limits>
#include <utility>

#include "Engine/Core/Enum.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Items/IItem.h"
#include "Items/IItemFactory.h"
#include "Managers/ECurrencyType.h"
#include "Managers/GameManager.h"
#include "Managers/VolatileDataManager.h"

InventoryModule::InventoryModule() = default;
InventoryModule::~InventoryModule() = default;

bool InventoryModule::IsCurrencyKey(const std::string& key) {
    return Engine::EnumFromString<ECurrencyType>(key).has_value();
}

const std::string& InventoryModule::MoneyKey() {
    static const std::string key = Engine::EnumToString(ECurrencyType::Money);
    return key;
}

int InventoryModule::CurrentInventorySize() const {
    // Summed wide: a hand-edited save may hold counts that would wrap an int.
    long long sum = 0;
    for (const auto& [key, count] : Inventory()) sum += count;
    // Clamped rather than wrapped: counts of 2,000,000,000 and 1,000,000,000 give the largest int,
    // so the holder reads as full and not as negative.
    constexpr long long most = std::numeric_limits<int>::max();
    return static_cast<int>(sum > most ? most : sum);
}

// Items already flying still land after a false; Land then finds fewer units than it wants to
// subtract and stops at 0.
void InventoryModule::SetIsItemReceiving(bool value) {
    _isItemReceiving = value;
    if (!value) _unitsInFlight = 0;
}

// With room for 5, 3 booked and 1 in the air, pending is 4 and one more fits; with 2 in the air it
// is 5 and the answer is no. The receiving flag stands for one unit only while no flight is
// counted, so a flight is not counted twice. The sum is wide because the book's size may already
// be the largest int.
bool InventoryModule::CanReceiveItem() const {
    const long long pending = static_cast<long long>(CurrentInventorySize()) + _unitsInFlight +
                              (_unitsInFlight == 0 && _isItemReceiving ? 1 : 0);
    return MaxInventorySize() >= pending + 1;
}

bool InventoryModule::HasMatchingItem(const std::string& inventoryKey) const {
    return Inventory().contains(inventoryKey);
}

void InventoryModule::ReceiveItemThroughTransfer(const std::string& inputItemKey, int count,
                                                 Engine::Vector3 currentSenderPosition) {
    ReceiveFlying(inputItemKey, count, currentSenderPosition, std::nullopt);
}

std::optional<SavedBookPlace> InventoryModule::PlaceOnTheWay(const std::string& inputItemKey,
                                                             const std::optional<SavedBookPlace>&) const {
    // Coins flying to a pad already count as paid in what the pad keeps in the save.
    if (IsCurrencyKey(inputItemKey)) return std::nullopt;
    return SavedBook();
}

void InventoryModule::ReceiveFlying(const std::string& inputItemKey, int count, Engine::Vector3 currentSenderPosition,
                                    const std::optional<SavedBookPlace>& giver) {
    // Coins are never booked as goods, so only goods take room while they fly.
    const int counted = IsCurrencyKey(inputItemKey) ? 0 : count;
    _unitsInFlight += counted;
    IItem* item = ItemFactory()->GetItem(inputItemKey, count, currentSenderPosition, true);
    // Held by the flight: landing releases it, and so does a flight dropped on the way.
    std::shared_ptr<UnbookedGoods::Ticket> onTheWay;
    // Shared, so that copies of the landing callback refer to one ticket, and the last copy to go
    // drops it.
    if (const std::optional<SavedBookPlace> place = PlaceOnTheWay(inputItemKey, giver))
        onTheWay = std::make_shared<UnbookedGoods::Ticket>(
            VolatileDataManager::Instance().Unbooked.Hold(*place, inputItemKey, count));
    std::weak_ptr<char> alive = _alive;
    item->Transfer(currentSenderPosition, ReceiverTransform(),
                   [this, alive, inputItemKey, item, counted, giver, onTheWay] {
                       // Released before the booking, so the units are not both held for the save
                       // and in the book, and before the alive check, so the hold ends even when
                       // the holder is gone. The members behind this may be touched only after
                       // that check.
                       if (onTheWay) onTheWay->Release();
                       if (alive.expired()) return;
                       Land(inputItemKey, item, counted, giver);
                   });
}

void InventoryModule::Land(const std::string& inputItemKey, IItem* item, int unitsCounted,
                           const std::optional<SavedBookPlace>& giver) {
    // Lowered before the booking, so a listener to the count change sees the landed units in the
    // book and no longer in the air too.
    _unitsInFlight = _unitsInFlight > unitsCounted ? _unitsInFlight - unitsCounted : 0;
    OnItemReceived(inputItemKey, item);
    OnLandedFrom(inputItemKey, giver);
}

// The flag is up only while the arrival is booked, so listeners see IsItemReceiving as true; the
// units in flight are left alone.
void InventoryModule::ReceiveItemNoThroughTransfer(const std::string& inputItemKey, int count) {
    _isItemReceiving = true;
    const Engine::Transform* at = ReceiverTransform();
    IItem* item = ItemFactory()->GetItem(inputItemKey, count, at ? at->Position() : Engine::Vector3::Zero(), true);
    OnItemReceived(inputItemKey, item);
    _isItemReceiving = false;
}

void InventoryModule::AddItem(const std::string& itemKey, int count) {
    Inventory()[itemKey] += count;
    _onInventoryCountChanged.Invoke();
}

void InventoryModule::RemoveItem(const std::string& itemKey) {
    ItemBook& book = Inventory();
    const auto entry = book.find(itemKey);
    if (entry == book.end()) return;
    // The key leaves with its last unit, since HasMatchingItem looks only for the key: a count of
    // 2 becomes 1 and stays, a count of 1 is erased.
    if (--entry->second <= 0) book.erase(entry);
    _onInventoryCountChanged.Invoke();
}

// After a send at 2.0 seconds the next is due at about 2.1. The check does not move the clock, so
// a sender has to call SetLastSendTime itself.
bool InventoryModule::IsReadyToSend(bool isTargetTypeMoneny) const {
    const float interval = isTargetTypeMoneny ? SendMoneyInterval : SendItemInterval;
    return Engine::Time::Now() >= _lastSendTime + interval;
}

void InventoryModule::SetLastSendTime() { _lastSendTime = Engine::Time::Now(); }

void InventoryModule::PushSpawnedItem(Engine::Transform* receiveTransfrom, IItem* item, bool isVisile) {
    Engine::Transform* itemTransform = item->Transform();
    itemTransform->GameObject()->SetActive(isVisile);
    itemTransform->SetRotation(Engine::Quaternion::Identity());
    itemTransform->SetParent(receiveTransfrom, true);
    _spawnedItemStack.push_back(item);
}

// Last in, first out. The item keeps its parent and its active state, so the caller decides where
// it goes next.
IItem* InventoryModule::PopSpawnedItem() {
    if (_spawnedItemStack.empty()) return nullptr;
    IItem* top = _spawnedItemStack.back();
    _spawnedItemStack.pop_back();
    return top;
}

InventoryModule::ItemBook& InventoryModule::StoredBook(BookShelf shelf, const std::string& key) {
    GameManager* game = GameManager::InstanceIfAny();
    if (!game) return _unsavedBook;
    return (game->SaveRecord().*shelf)[key];
}

// A missing key yields one shared empty book. A reference kept from that case does not follow a
// book created later, so ask again instead of storing it.
const InventoryModule::ItemBook& InventoryModule::StoredBook(BookShelf shelf, const std::string& key) const {
    static const ItemBook empty;
    GameManager* game = GameManager::InstanceIfAny();
    if (!game) return _unsavedBook;
    const auto& books = game->SaveRecord().*shelf;
    const auto found = books.find(key);
    return found == books.end() ? empty : found->second;
}

// Raises no count change, so callers refresh whatever depends on the book.
void InventoryModule::ReplaceStoredBook(BookShelf shelf, const std::string& key, ItemBook inventory) {
    StoredBook(shelf, key) = std::move(inventory);
}

/*
 * Keeps the unsaved bag of an NPC and, beside it, a ticket for each carried key whose giver is
 * known, so that a save can return the goods there. Landings record the giver, and each count
 * change brings the tickets back in step with the book. Zone access is decided by the NPC kind.
 */
#include "Buildings/Inventories/NPCInventoryModule.h"

#include "Buildings/Trade/INPCTradeZone.h"
#include "Managers/VolatileDataManager.h"

NPCInventoryModule::NPCInventoryModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransform,
                                       const IInventoryProperty* inventoryProperty, IItemFactory* itemFactory,
                                       ECreatureType creatureType, ENPCType npcType)
    : CreatureInventoryModule(inventoryProperty),
      _npcType(npcType),
      _senderTransform(senderTransform),
      _receiverTransform(receiverTransform),
      _itemFactory(itemFactory),
      _creatureType(creatureType) {
    OnInventoryCountChanged().Subscribe([this] { HoldCarried(); });
}

void NPCInventoryModule::Initialize() { ClearBook(); }

void NPCInventoryModule::SetInventory(ItemBook inventory) {
    _inventory = std::move(inventory);
    HoldCarried();
}

void NPCInventoryModule::ClearBook() {
    _inventory.clear();
    _returnTo.clear();
    _carried.clear();
}

// The book stays as it is. Forgetting the givers matters as much as dropping the tickets, because
// the next HoldCarried would otherwise take out new ones.
void NPCInventoryModule::MarkSold() {
    _returnTo.clear();
    _carried.clear();
}

std::optional<SavedBookPlace> NPCInventoryModule::PlaceOnTheWay(const std::string& inputItemKey,
                                                                const std::optional<SavedBookPlace>& giver) const {
    if (IsCurrencyKey(inputItemKey)) return std::nullopt;
    return giver;
}

// Booking the landing may already have run HoldCarried through the count change, before this giver
// was known, so it runs again here.
void NPCInventoryModule::OnLandedFrom(const std::string& inputItemKey, const std::optional<SavedBookPlace>& giver) {
    if (!giver) return;
    _returnTo.insert_or_assign(inputItemKey, *giver);
    HoldCarried();
}

// Stale entries go first. A key landing with 3 units gets a ticket for 3, selling one sets it to
// 2, and when the key leaves the book the ticket goes too. Keys without a known giver get none.
void NPCInventoryModule::HoldCarried() {
    std::erase_if(_carried, [this](const auto& held) { return !_inventory.contains(held.first); });
    std::erase_if(_returnTo, [this](const auto& from) { return !_inventory.contains(from.first); });
    for (const auto& [key, count] : _inventory) {
        const auto from = _returnTo.find(key);
        if (from == _returnTo.end()) continue;
        if (const auto held = _carried.find(key); held != _carried.end())
            held->second.SetCount(count);
        else
            _carried.emplace(key, VolatileDataManager::Instance().Unbooked.Hold(from->second, key, count));
    }
}

bool NPCInventoryModule::AdmitsInput(ITradeZone* zone) const {
    const auto* npcZone = dynamic_cast<const INPCTradeZone*>(zone);
    // A null zone, or one that is not an NPC zone, fails the cast and is refused.
    return npcZone && npcZone->CheckInputAccessorNPC(_npcType);
}

bool NPCInventoryModule::AdmitsOutput(ITradeZone* zone) const {
    const auto* npcZone = dynamic_cast<const INPCTradeZone*>(zone);
    return npcZone && npcZone->CheckOutputAccessorNPC(_npcType);
}

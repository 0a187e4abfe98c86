/*
 * Moves a creature's goods, or the shared gold, into the trade zones it is connected to.
 * RegisterItemReceiver keeps the list of zones to give to and passes queueing on to the zone
 * itself. SendItem walks a copy of that list, and ProcessInteractionZone picks one of three ways
 * to give by the zone's keys. Each way checks readiness first and records the send time last, so
 * zones share one timer and earlier ones in the list get the first chance.
 */
#include "Buildings/Inventories/CreatureInventoryModule.h"

#include <algorithm>

#include "Buildings/EBuildingType.h"
#include "Buildings/Trade/ITradeZone.h"
#include "Creatures/IInventoryProperty.h"
#include "Engine/Core/Enum.h"
#include "Engine/Core/Transform.h"
#include "Items/IItemFactory.h"
#include "Managers/CurrencyManager.h"
#include "Managers/DataManager.h"

namespace {
Engine::Vector3 PositionOf(const Engine::Transform* transform) {
    return transform ? transform->Position() : Engine::Vector3::Zero();
}
}  // namespace

CreatureInventoryModule::CreatureInventoryModule(const IInventoryProperty* inventoryProperty)
    : inventoryProperty(inventoryProperty) {}

int CreatureInventoryModule::MaxInventorySize() const {
    return inventoryProperty ? inventoryProperty->MaxProductInventorySize() : 0;
}

std::vector<ITradeZone*> CreatureInventoryModule::InteractionTradeZones() const {
    std::vector<ITradeZone*> zones;
    for (const auto& zone : _interactionTradeZones)
        if (ITradeZone* live = zone.Get()) zones.push_back(live);
    return zones;
}

// The two sides are tested separately, so one zone can both take from and serve this creature.
// Connecting again moves the zone to the end of the list instead of listing it twice, and entries
// whose zone is gone are cleared on the way.
void CreatureInventoryModule::RegisterItemReceiver(ITradeZone* zone, bool isConnected) {
    if (!zone) return;
    if (AdmitsInput(zone)) {
        std::erase_if(_interactionTradeZones, [zone](const auto& held) { return !held || held.Get() == zone; });
        if (isConnected) _interactionTradeZones.emplace_back(zone);
    }
    if (AdmitsOutput(zone)) zone->RegisterItemReceiver(this, isConnected);
}

void CreatureInventoryModule::SendItem() {
    if (_interactionTradeZones.empty()) return;
    // A zone that connects or leaves while this frame's zones are served waits for the next.
    // The list is copied into a buffer kept between frames, so standing at a zone costs no
    // allocation.
    _servedTradeZones.clear();
    for (const auto& zone : _interactionTradeZones)
        if (ITradeZone* live = zone.Get()) _servedTradeZones.push_back(live);
    for (ITradeZone* zone : _servedTradeZones) ProcessInteractionZone(zone);
}

// Money is tested first, so a zone whose input is money is paid whatever its building key.
void CreatureInventoryModule::ProcessInteractionZone(ITradeZone* zone) {
    if (!zone) return;
    if (zone->InputItemKey() == MoneyKey()) {
        PayMoney(zone);
    } else if (zone->BuildingKey() == Engine::EnumToString(EBuildingType::WareHouse)) {
        GiveToWarehouse(zone);
    } else {
        GiveGoods(zone);
    }
}

void CreatureInventoryModule::PayMoney(ITradeZone* zone) {
    CurrencyManager& currency = CurrencyManager::Instance();
    if (!IsReadyToSend(true) || currency.Gold() <= 0 || !MayPayInto(zone)) return;
    const int need = zone->CanReceiveMoney();
    if (need <= 0) return;
    // The smallest limit wins: a need of 10, a maximum of 4 and 3 gold give 3.
    const int amount = std::min({need, DataManager::GoldSendingMaximum(), currency.Gold()});
    // The promise is raised before the coins leave, because RelayMoney subtracts the same amount
    // when they land.
    zone->SetTempMoney(zone->TempMoney() + amount);
    zone->ReceiveItemThroughTransfer(MoneyKey(), amount, PositionOf(SenderTransform()));
    currency.RemoveCurrency(ECurrencyType::Gold, amount);
    SetLastSendTime();
}

void CreatureInventoryModule::GiveToWarehouse(ITradeZone* zone) {
    if (!IsReadyToSend(false) || Inventory().empty() || !zone->CanReceiveItem()) return;
    // Takes whichever key comes first in the book, as a copy, so the name outlives the entry that
    // RemoveItem changes.
    const std::string key = Inventory().begin()->first;
    zone->ReceiveItemThroughTransfer(key, 1, PositionOf(SenderTransform()));
    RemoveItem(key);
    SetLastSendTime();
}

void CreatureInventoryModule::GiveGoods(ITradeZone* zone) {
    if (!IsReadyToSend(false)) return;
    const std::string key = zone->InputItemKey();
    const auto held = Inventory().find(key);
    // A key kept at 0 counts as holding nothing, just like a missing one.
    if (held == Inventory().end() || held->second <= 0 || !zone->CanReceiveItem()) return;
    zone->ReceiveItemThroughTransfer(key, 1, PositionOf(SenderTransform()));
    // The flying item stands for the one that was carried in sight.
    if (IItem* carried = PopSpawnedItem())
        if (IItemFactory* factory = ItemFactory()) factory->ReturnItem(carried);
    RemoveItem(key);
    SetLastSendTime();
}

#include "Stages/DeliveryDispatch.h"

#include <algorithm>

#include "Buildings/BuildingZone.h"
#include "Buildings/EActiveStatus.h"
#include "Buildings/EBuildingType.h"
#include "Buildings/IKitchen.h"
#include "Buildings/Unlock/IUnlockZoneProperty.h"
#include "Creatures/IDeliveryMan.h"
#include "Engine/Core/Log.h"
#include "Items/EMaterialType.h"
#include "Modules/DesignPatterns/Keys/ParserModule.h"
#include "Stages/IBuildingController.h"

namespace {
// Standby counts as free, so a parked delivery man can be sent out as soon as a target turns up.
// One in any other state, such as MoveTo or Deliver, keeps its order.
bool IsFree(const IDeliveryMan& deliveryMan) {
    const CommandState state = deliveryMan.CommandState();
    return state == CommandState::Standby || state == CommandState::NoOrder;
}

// An open kitchen with at least one can in stock.
bool HasCansToCollect(BuildingZone& building) {
    const auto* kitchen = dynamic_cast<const IKitchen*>(&building);
    if (!kitchen || !kitchen->IsAnyItemOnInventory()) return false;
    const auto* unlock = dynamic_cast<const IUnlockZoneProperty*>(&building);
    return unlock && unlock->ActiveStatus() == EActiveStatus::Active;
}

// Nothing more will come to whoever waits at this kitchen: no cans on its counter, none
// cooking and no fruit waiting. A kitchen the stage does not have gives nothing either; a man
// without an order waits for one.
bool KitchenHasNothingMore(const IBuildingController& buildings, const std::optional<DeliveryDestination>& order) {
    if (!order) return false;
    const auto found = buildings.Buildings().find(order->Key);
    const BuildingZone* building = found == buildings.Buildings().end() ? nullptr : found->second.Get();
    const auto* kitchen = dynamic_cast<const IKitchen*>(building);
    return !kitchen || (!kitchen->IsAnyItemOnInventory() && !kitchen->IsAnyProductComing());
}

// Whether a delivery man loading at his kitchen sets off for the stand: with a full bag, or
// with what he has once the kitchen has nothing more for him or he has waited long enough for
// the next can. Never while a can is still flying to him.
bool IsDoneLoading(const IDeliveryMan& deliveryMan, const IBuildingController& buildings) {
    if (deliveryMan.IsInventoryFull()) return true;
    if (!deliveryMan.HaveAnyItem() || deliveryMan.IsReceivingItem()) return false;
    return deliveryMan.HasLoadingWaitPassed() || KitchenHasNothingMore(buildings, deliveryMan.GetDestination());
}
}  // namespace

const std::string& DeliveryDispatch::StandbyKey() {
    static const std::string key = ParserModule::ParseEnumToString(EBuildingType::KitchenA, EMaterialType::A);
    return key;
}

std::optional<std::string> DeliveryDispatch::MatchingStandKey(const std::string& kitchenKey) {
    const auto [type, material] = ParserModule::ParseStringToEnum<EBuildingType, EMaterialType>(kitchenKey);
    if (!type || !material) return std::nullopt;
    const EBuildingType stand = *type == EBuildingType::KitchenA ? EBuildingType::StandA : EBuildingType::StandB;
    return ParserModule::ParseEnumToString(stand, *material);
}

void DeliveryDispatch::AddDeliveryMan(IDeliveryMan* deliveryMan) {
    // The place in this list is also the priority for targets. Entries are not removed when a
    // delivery man goes, so each loop over the list has to skip empty handles.
    if (deliveryMan) _deliveryMen.emplace_back(deliveryMan);
}

void DeliveryDispatch::SetDeliveryManDestination(const IBuildingController* buildingController) {
    if (_deliveryMen.empty()) return;
    _deliveryTargetQueue.clear();
    // Without a building controller the queue stays empty, so free delivery men are sent to the
    // waiting point and loaded ones keep their orders.
    if (buildingController) CollectTargets(*buildingController);
    HandOutOrders();
    if (buildingController) RedirectAndRelease(*buildingController);
}

void DeliveryDispatch::CollectTargets(const IBuildingController& buildings) {
    for (const Engine::Ref<BuildingZone>& entry : buildings.BuildingsInOrder()) {
        BuildingZone* building = entry.Get();
        if (!building || !HasCansToCollect(*building)) continue;
        DeliveryDestination target(building->BuildingKey(), building->TradeZoneNpcTransform());
        // An equal destination is queued once, so a single pass does not spend two delivery men on
        // it.
        if (std::find(_deliveryTargetQueue.begin(), _deliveryTargetQueue.end(), target) == _deliveryTargetQueue.end())
            _deliveryTargetQueue.push_back(std::move(target));
    }
}

void DeliveryDispatch::HandOutOrders() {
    if (_deliveryTargetQueue.empty()) {
        const DeliveryDestination waiting(StandbyKey(), _defaultDeliveryTransform.Get());
        for (const Engine::Ref<IDeliveryMan>& entry : _deliveryMen) {
            IDeliveryMan* deliveryMan = entry.Get();
            if (!deliveryMan || !IsFree(*deliveryMan)) continue;
            // Given again on each pass without targets, also to those already on Standby, so a
            // changed waiting point reaches them too.
            deliveryMan->SetDestinations(waiting);
            deliveryMan->SetCommandState(CommandState::Standby);
        }
        return;
    }
    size_t next = 0;
    for (const Engine::Ref<IDeliveryMan>& entry : _deliveryMen) {
        // Only a delivery man who takes an order advances next; gone and busy ones use up no
        // target. With two targets and three free delivery men, the first two set off and the
        // third keeps its state. If the first kitchen still has cans in the next pass, the third
        // is sent there, because those already under way are not counted against a target.
        if (next == _deliveryTargetQueue.size()) break;
        IDeliveryMan* deliveryMan = entry.Get();
        if (!deliveryMan || !IsFree(*deliveryMan)) continue;
        deliveryMan->SetDestinations(_deliveryTargetQueue[next++]);
        deliveryMan->SetCommandState(CommandState::MoveTo);
    }
}

void DeliveryDispatch::RedirectAndRelease(const IBuildingController& buildings) {
    for (const Engine::Ref<IDeliveryMan>& entry : _deliveryMen) {
        IDeliveryMan* deliveryMan = entry.Get();
        if (!deliveryMan) continue;
        const CommandState state = deliveryMan->CommandState();
        const bool empty = !deliveryMan->HaveAnyItem();
        // Sent for cans that someone else took, to a kitchen that will make no more: he is free
        // for the next kitchen with cans instead of standing there for good.
        const bool sentForNothing = state == CommandState::MoveTo && empty && !deliveryMan->IsReceivingItem() &&
                                    KitchenHasNothingMore(buildings, deliveryMan->GetDestination());
        if ((state == CommandState::Deliver && empty) || sentForNothing) {
            deliveryMan->SetCommandState(CommandState::NoOrder);
        } else if (state == CommandState::MoveTo && IsDoneLoading(*deliveryMan, buildings)) {
            const std::optional<DeliveryDestination>& order = deliveryMan->GetDestination();
            const std::optional<std::string> standKey = order ? MatchingStandKey(order->Key) : std::nullopt;
            if (!standKey) continue;
            const auto stand = buildings.Buildings().find(*standKey);
            BuildingZone* building = stand == buildings.Buildings().end() ? nullptr : stand->second.Get();
            if (!building) {
                // Nowhere to take the cans: it stays loaded at the kitchen. The stage is meant to
                // have a stand for every kitchen, so say so once.
                if (std::find(_reportedMissingStands.begin(), _reportedMissingStands.end(), *standKey) ==
                    _reportedMissingStands.end()) {
                    _reportedMissingStands.push_back(*standKey);
                    Engine::Log::Warning("DeliveryDispatch: no stand " + *standKey + " takes the cans of " +
                                         order->Key + "; its delivery men stay loaded there");
                }
                continue;
            }
            deliveryMan->SetDestinations(DeliveryDestination(*standKey, building->TradeZoneNpcTransform()));
            deliveryMan->SetCommandState(CommandState::Deliver);
        }
    }
}

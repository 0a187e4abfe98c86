/*
 * Turns one waiting material at a time into a product. Each call of Product either starts a cycle
 * or adds the frame's time to the running one; once the lead time is reached, FinishProduct moves
 * the goods between the two inventories. Progress and the processing flag change through their
 * setters, which raise the events listeners follow.
 */
#include "Buildings/Production/KitchenProductModule.h"

#include <utility>

#include "Buildings/Inventories/KitchenMaterialInventoryModule.h"
#include "Buildings/Inventories/KitchenProductInventoryModule.h"
#include "Buildings/Stats/KitchenStatsModule.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Time.h"
#include "Managers/VolatileDataManager.h"

KitchenProductModule::KitchenProductModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransform,
                                           const KitchenStatsModule* kitchenStatsModule,
                                           KitchenMaterialInventoryModule* kitchenMaterialInventoryModule,
                                           KitchenProductInventoryModule* kitchenProductInventoryModule,
                                           std::string inputItemKey, std::string outputItemKey,
                                           Engine::Animator* factoryAnimator)
    : _inputItemKey(std::move(inputItemKey)),
      _outputItemKey(std::move(outputItemKey)),
      _kitchenMaterialInventoryModule(kitchenMaterialInventoryModule),
      _kitchenProductInventoryModule(kitchenProductInventoryModule),
      _kitchenStatsModule(kitchenStatsModule),
      _factoryAnimator(factoryAnimator),
      _senderTransform(senderTransform),
      _receiverTransform(receiverTransform) {}

float KitchenProductModule::ProductLeadTime() const {
    // Without stats the lead time is 0, so a product is done on the first step after it starts.
    return _kitchenStatsModule ? _kitchenStatsModule->ProductLeadTime() : 0.f;
}

void KitchenProductModule::Initialize() { SetElapsedTime(0.f); }

void KitchenProductModule::Product() {
    if (!_kitchenMaterialInventoryModule || !_kitchenProductInventoryModule) return;
    if (!_isProcessing) {
        // A material waiting starts a product; it is taken only when the product is done.
        if (!_kitchenMaterialInventoryModule->HasMatchingItem(_inputItemKey)) return;
        SetElapsedTime(0.f);
        SetIsProcessing(true);
        return;
    }
    // The starting step adds no time; counting begins with the next call.
    SetElapsedTime(_elapsedTime + Engine::Time::DeltaTime());
    if (_elapsedTime < ProductLeadTime()) return;
    FinishProduct();
    // Time past the lead time is dropped: with a lead time of 3 s, a cycle ending at 3.02 s is
    // followed by one starting at 0. Processing stays on between back-to-back products, so
    // OnProcessingChanged is not raised.
    if (_kitchenMaterialInventoryModule->HasMatchingItem(_inputItemKey))
        SetElapsedTime(0.f);
    else
        SetIsProcessing(false);
}

void KitchenProductModule::FinishProduct() {
    // The store counts every product already in the air, so a fast cycle never overfills it.
    if (!_kitchenProductInventoryModule->CanReceiveItem()) return;
    const Engine::Transform* machine = _senderTransform.Get();
    // The product sets off from the machine, or from the receiver if there is no machine, or from
    // the origin if there is neither.
    const Engine::Vector3 from =
        machine ? machine->Position() : (_receiverTransform ? _receiverTransform->Position() : Engine::Vector3::Zero());
    _kitchenProductInventoryModule->ReceiveItemThroughTransfer(_outputItemKey, 1, from);
    _kitchenMaterialInventoryModule->RemoveItem(_inputItemKey);
    ++VolatileDataManager::Instance().Counters.cansMade;
}

// Raises the event even when the value is the same, unlike SetIsProcessing, which reports real
// changes only.
void KitchenProductModule::SetElapsedTime(float value) {
    _elapsedTime = value;
    OnElapsedTimeChanged.Invoke();
}

void KitchenProductModule::SetIsProcessing(bool value) {
    if (_isProcessing == value) return;
    _isProcessing = value;
    OnProcessingChanged.Invoke(value);
}

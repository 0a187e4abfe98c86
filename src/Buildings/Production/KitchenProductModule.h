#pragma once
// A kitchen's production. While the kitchen is open it takes one material at a time from the
// material store and, one lead time later, sends one product flying from the machine to the
// product store, where it is booked on landing; the material goes when the product leaves. A
// full product store stops nothing: the cycle starts over and tries again a lead time later.
// The elapsed time of the current product feeds the kitchen's panel. Nothing here is saved: a
// restarted kitchen starts its next product from 0.
#include <string>

#include "Buildings/Production/IKitchenProductModule.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"

class KitchenMaterialInventoryModule;
class KitchenProductInventoryModule;
class KitchenStatsModule;
namespace Engine {
class Animator;
}

class KitchenProductModule : public IKitchenProductModule {
public:
    // The stores and the stats are the kitchen's own parts and live as long as this module.
    KitchenProductModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransform,
                         const KitchenStatsModule* kitchenStatsModule,
                         KitchenMaterialInventoryModule* kitchenMaterialInventoryModule,
                         KitchenProductInventoryModule* kitchenProductInventoryModule, std::string inputItemKey,
                         std::string outputItemKey, Engine::Animator* factoryAnimator);

    void Product() override;
    void Initialize() override;

    bool IsProcessing() const override { return _isProcessing; }
    float ElapsedTime() const override { return _elapsedTime; }
    float ProductLeadTime() const override;
    Engine::Transform* SenderTransform() const { return _senderTransform.Get(); }
    Engine::Transform* ReceiverTransform() const { return _receiverTransform.Get(); }
    Engine::Animator* FactoryAnimator() const { return _factoryAnimator.Get(); }

    // Raised at every change of ElapsedTime.
    Engine::Event<> OnElapsedTimeChanged;
    // Raised when work starts (true) and stops (false).
    Engine::Event<bool> OnProcessingChanged;

private:
    void SetElapsedTime(float value);
    void SetIsProcessing(bool value);
    void FinishProduct();

    const std::string _inputItemKey;
    const std::string _outputItemKey;
    KitchenMaterialInventoryModule* const _kitchenMaterialInventoryModule;
    KitchenProductInventoryModule* const _kitchenProductInventoryModule;
    const KitchenStatsModule* const _kitchenStatsModule;
    const Engine::Ref<Engine::Animator> _factoryAnimator;
    const Engine::Ref<Engine::Transform> _senderTransform;
    const Engine::Ref<Engine::Transform> _receiverTransform;
    bool _isProcessing = false;
    float _elapsedTime = 0.f;
};

#pragma once
// A trigger area where goods pass between a creature and a building. It holds nothing: what a
// creature gives goes on to the building's receiver inventory, and a creature that takes joins
// the sender inventory's queue. A zone whose input key is "Money" is an unlock pad, and tells
// how much its owner still lacks.
#include <string>

#include "Buildings/Trade/ITradeZone.h"
#include "Buildings/Unlock/IUnlockZoneProperty.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"

class IBuildingInventoryModule;

class TradeZone : public Engine::Component, public virtual ITradeZone {
public:
    // Called once by the owning building or hunting zone. `buildingZone` is none for the
    // desk's zone, `buildingSenderInventoryModule` none for a zone where nobody takes.
    void RegisterReference(IUnlockZoneProperty* buildingZone, Engine::Transform* receiverTransform,
                           IBuildingInventoryModule* buildingReceiverInventoryModule,
                           IBuildingInventoryModule* buildingSenderInventoryModule, std::string buildingKey,
                           std::string inputItemKey) override;

    const std::string& BuildingKey() const override { return _buildingKey; }
    const std::string& InputItemKey() const override { return _inputItemKey; }
    // A zone never sends.
    Engine::Transform* SenderTransform() const override { return nullptr; }
    Engine::Transform* ReceiverTransform() const override { return _receiverTransform.Get(); }

    // The coins in flight to the receiver inventory.
    int TempMoney() const override;
    void SetTempMoney(int value) override;
    bool RegisterItemReceiver(ICreatureItemReceiver* itemReceiver, bool registered) override;
    int CanReceiveMoney() const override;

    void ReceiveItemThroughTransfer(const std::string& inputItemKey, int count,
                                    Engine::Vector3 currentSenderPosition) override;
    bool HasMatchingItem(const std::string& inventoryKey) const override;
    bool CanReceiveItem() const override;

private:
    Engine::Ref<IUnlockZoneProperty> _building;
    // The owner's own modules. The zone sits in the owner's object tree and goes with it.
    IBuildingInventoryModule* _buildingReceiverInventoryModule = nullptr;
    IBuildingInventoryModule* _buildingSenderInventoryModule = nullptr;
    Engine::Ref<Engine::Transform> _receiverTransform;
    std::string _buildingKey;
    std::string _inputItemKey;
};

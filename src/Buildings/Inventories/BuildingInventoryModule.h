#pragma once
// A building's store. As a receiver it books what creatures give at the building's trade
// zones; as a sender it serves the creatures queued at them, the player before any NPC and
// NPCs in the order they came: one unit of goods per 0.1 s to a head that has room, or a
// chunk of up to 4 coins every frame. A receiver stays queued until it unregisters, and a
// head that is full blocks everyone behind it.
#include <memory>
#include <string>

#include "Buildings/Inventories/IBuildingInventoryModule.h"
#include "Buildings/Inventories/InventoryModule.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Items/IItemFactory.h"
#include "Modules/DesignPatterns/Keys/PriorityQueue.h"

class BuildingStatsModule;
class ICreatureItemReceiver;

class BuildingInventoryModule : public InventoryModule, public virtual IBuildingInventoryModule {
public:
    // `buildingStatsModule` may be null for a store whose capacity nobody asks (the hunting
    // zone's money relay); its capacity is then 0.
    BuildingInventoryModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransform,
                            IItemFactory* itemFactory, const BuildingStatsModule* buildingStatsModule,
                            std::string inputItemKey, std::string outputItemKey);

    // How much stock the building should show; raised after each send and each booked arrival.
    Engine::Event<int> OnUpdateStackedItem;

    const std::string& InputItemKey() const { return _inputItemKey; }
    const std::string& OutputItemKey() const { return _outputItemKey; }
    IItemFactory* ItemFactory() const override { return _itemFactory.Get(); }
    Engine::Transform* SenderTransform() const override { return _senderTransform.Get(); }
    Engine::Transform* ReceiverTransform() const override { return _receiverTransform.Get(); }
    int MaxInventorySize() const override;

    void RemoveItem(const std::string& inputItemKey) override { InventoryModule::RemoveItem(inputItemKey); }
    bool RegisterItemReceiver(ICreatureItemReceiver* itemReceiver, bool registered) override;
    int GetItemCount(const std::string& inputItemKey) const override;
    // Empties the queue and the book. The buildings never call it, so stock survives restarts.
    void Initialize() override;

    // Creatures waiting to take, dead ones included until the next send drops them.
    int ReceiverCount() const { return _itemReceiverQueue.Count(); }

protected:
    void SendItem() override;
    // Hands `count` units to a queued creature, saying where they came from when the save keeps
    // this store.
    void SendTo(ICreatureItemReceiver* receiver, const std::string& key, int count, Engine::Vector3 from) const;
    // An arrival keyed by a currency name is not goods: coins ("Money") only settle what was
    // promised to this store and are reported through `onMoneyReceived`; any other currency
    // is dropped. Answers whether the key was a currency; the item goes back either way.
    bool RelayMoney(const std::string& inputItemKey, IItem* item, Engine::Event<int>& onMoneyReceived);
    // Books the goods and gives the item back to the factory.
    void BookAndReturn(const std::string& inputItemKey, IItem* item);

    // Content: lives as long as the content set; null for the hunting zone's relay.
    const BuildingStatsModule* const buildingStatsModule;

private:
    // A queued creature's inventory. It is a part of its creature, so it is tracked by the
    // creature's receive point: once that is gone the entry is dropped unserved, and a new
    // creature made where the old one was is not mistaken for it.
    struct QueuedReceiver {
        ICreatureItemReceiver* receiver = nullptr;
        std::weak_ptr<void> token;
        bool tracked = false;

        static QueuedReceiver For(ICreatureItemReceiver* receiver);
        bool IsGone() const { return tracked && token.expired(); }
        bool operator==(const QueuedReceiver& other) const {
            return receiver == other.receiver && tracked == other.tracked && !token.owner_before(other.token) &&
                   !other.token.owner_before(token);
        }
    };

    Engine::Ref<Engine::Transform> _senderTransform;
    Engine::Ref<Engine::Transform> _receiverTransform;
    Engine::Ref<IItemFactory> _itemFactory;
    const std::string _inputItemKey;
    const std::string _outputItemKey;
    PriorityQueue<QueuedReceiver> _itemReceiverQueue;
};

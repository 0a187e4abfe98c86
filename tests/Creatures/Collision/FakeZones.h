#pragma once
// Zones that only say what they are and note who registered with them, on real trigger
// colliders and layers, for the collision modules' tests.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Buildings/Trade/INPCTradeZone.h"
#include "Buildings/Trade/IPlayerPaymentZone.h"
#include "Buildings/Trade/IPlayerTradeZone.h"
#include "Creatures/CreatureFixture.h"
#include "Stages/IHuntingZone.h"

namespace CreatureTest {

// The parts of a trade zone the collision modules never touch.
template <class Contract>
class TradeZoneStub : public Component, public Contract {
public:
    void RegisterReference(IUnlockZoneProperty*, Engine::Transform*, IBuildingInventoryModule*,
                           IBuildingInventoryModule*, std::string, std::string) override {}
    Engine::Transform* SenderTransform() const override { return nullptr; }
    Engine::Transform* ReceiverTransform() const override { return nullptr; }
    void ReceiveItemThroughTransfer(const std::string&, int, Vector3) override {}
    bool HasMatchingItem(const std::string&) const override { return false; }
    bool CanReceiveItem() const override { return false; }
    const std::string& BuildingKey() const override { return buildingKey; }
    const std::string& InputItemKey() const override { return inputItemKey; }
    int TempMoney() const override { return 0; }
    void SetTempMoney(int) override {}
    bool RegisterItemReceiver(ICreatureItemReceiver* receiver, bool registered) override {
        receivers.emplace_back(receiver, registered);
        return true;
    }
    int CanReceiveMoney() const override { return 0; }

    std::string buildingKey = "KitchenA_A";
    std::string inputItemKey = "Material_A";
    // Who joined (true) or left (false) the queue of the building behind this zone.
    std::vector<std::pair<ICreatureItemReceiver*, bool>> receivers;
};

class FakePlayerTradeZone : public TradeZoneStub<IPlayerTradeZone> {
public:
    bool CheckInputAccessorPlayer() const override { return input; }
    bool CheckOutputAccessorPlayer() const override { return output; }
    bool CheckAccessorPlayer() const override { return input || output; }
    bool input = true, output = true;
};

class FakeNPCTradeZone : public TradeZoneStub<INPCTradeZone> {
public:
    bool CheckInputAccessorNPC(ENPCType npcType) const override { return npcType == inputType; }
    bool CheckOutputAccessorNPC(ENPCType npcType) const override { return npcType == outputType; }
    bool CheckAccessorNPC(ENPCType npcType) const override {
        return CheckInputAccessorNPC(npcType) || CheckOutputAccessorNPC(npcType);
    }
    ENPCType inputType = ENPCType::DeliveryMan, outputType = ENPCType::Guest;
};

class FakePaymentZone : public Component, public IPlayerPaymentZone {
public:
    void RegisterReference(IManagementDeskPaymentModule*, std::string) override {}
    const std::string& BuildingKey() const override { return buildingKey; }
    bool RegisterPaymentTarget(ICreature* creature, bool registered) override {
        registrations.emplace_back(creature, registered);
        return true;
    }
    std::string buildingKey = "ManagementDesk";
    std::vector<std::pair<ICreature*, bool>> registrations;
};

// A hunting zone that is only recognised: the collision module never sets it up or pays it.
class FakeHuntingZone : public Component, public IHuntingZone {
public:
    void RegisterReference(ICreatureController*, IItemFactory*, std::function<void(IItem*)>) override {}
    void Initialize() override {}
    EUnlockZoneType UnlockZoneType() const override { return EUnlockZoneType::Hunting; }
    EActiveStatus ActiveStatus() const override { return EActiveStatus::Active; }
    int RequiredGoldForUnlock() const override { return 0; }
    int CurrentGoldForUnlock() const override { return 0; }
    void SetCurrentGoldForUnlock(int) override {}
    void SpawnMonsters() override {}
    const std::vector<Ref<IMonster>>& CurrentSpawnedMonsters() const override { return monsters; }
    std::vector<Ref<IMonster>> monsters;
};

// A trigger box at `pos` on the named layer, carrying a zone component of type Z.
template <class Z>
Z* MakeZone(SceneManager& scenes, const char* name, Vector2 pos, const char* layer, Vector2 size = {1.f, 1.f}) {
    SceneManager::ConstructionScope scope(scenes);
    GameObject* go = scenes.CreateGameObject(name);
    go->SetLayer(Layers::NameToLayer(layer));
    go->Transform()->SetPosition(pos);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return go->AddComponent<Z>();
}

}  // namespace CreatureTest

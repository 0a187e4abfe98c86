#pragma once
// Builds the stage's hunting zones at their spawn points and keeps them by hunting-zone key.
// It also keeps what killed monsters drop: each drop pops out of its kill (it lands, hops once
// and swells past its size before it settles), then lies on the ground until the player comes
// within pick-up range (the newest drops are handed over first) or until it has lain a minute.
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneSpawnData.h"
#include "Stages/IHuntingZoneController.h"

namespace Engine {
class GameObject;
class Prefab;
}  // namespace Engine
class IItem;

class HuntingZoneController : public Engine::Component, public IHuntingZoneController {
public:
    // Seconds a dropped item lies on the ground before it is taken away.
    static constexpr float maintainedTime = 60.0f;
    // The pop of a fresh drop: how long it lasts (the player gets the fruit once it is over),
    // how high the fruit hops and how much it swells at the top of the hop.
    static constexpr float PopSeconds = 0.35f;
    static constexpr float PopHeight = 0.35f;
    static constexpr float PopSwell = 0.35f;

    // One item on the ground, how long it has lain there and the hunting zone it fell in; where
    // it landed and the scale it came with, which its pop returns to.
    struct DropItem {
        float Timer = 0.f;
        IItem* Item = nullptr;
        std::string ZoneKey;
        Engine::Vector3 At;
        Engine::Vector3 Scale{1.f, 1.f, 1.f};
    };

    void RegisterReference(ICreatureController* creatureController, IItemFactory* itemController,
                           IPlayer* player) override;
    void Initialize() override;
    const std::map<std::string, Engine::Ref<HuntingZone>>& HuntingZones() const override { return _huntingZones; }
    void HandleOnRegisterPlayer(IPlayer* player, bool registered) override;
    // Every zone tops up its monsters, in map order.
    void SpawnMonsters() override;
    // Ages the drops; those that have lain maintainedTime go back to the item factory.
    void ControlDroppedItem() override;
    // Hands the drops within pick-up range to the player's bag while it has room, newest first.
    void SendDroppedItem() override;

    IPlayer* Player() const { return _player.Get(); }
    float PlayerItemPickupRange() const { return _playerItemPickupRange; }
    // Every zone object built here, in spawn-point order.
    const std::vector<Engine::Ref<Engine::GameObject>>& SpawnedHuntingZones() const { return _spawnedHuntingZones; }
    // What lies on the ground, in the order it was dropped.
    const std::vector<DropItem>& DroppedItems() const { return _droppedItems; }

    void Reflect(Engine::FieldVisitor& v) override;
    void OnDestroy() override;

    HuntingZoneSpawnData _huntingZoneSpawnData;

private:
    void InstantiateHuntingZone(const ObjectTrackingTargetModule* spawnPoint, const Engine::Prefab* prefab);
    // RegisterReference with the drop callback, the listing under the zone key and the zone's
    // status in the run state.
    void SetUpHuntingZone(Engine::GameObject* zone);
    // Places a drop `timer` seconds into its pop; at the end, back where it landed.
    static void Pop(const DropItem& drop, float timer);

    std::map<std::string, Engine::Ref<HuntingZone>> _huntingZones;
    std::vector<Engine::Ref<Engine::GameObject>> _spawnedHuntingZones;
    Engine::Ref<ICreatureController> _creatureController;
    Engine::Ref<IItemFactory> itemFactory;
    Engine::Ref<IPlayer> _player;
    float _playerItemPickupRange = 0.f;
    // Items lent by the factory and lying on the ground; they are the factory's pooled objects
    // and go back to it from here.
    std::vector<DropItem> _droppedItems;
};

#pragma once
// Builds the stage's hunting zones at their spawn points and keeps them by hunting-zone key.
// It also keeps what killed monsters drop: each drop lies on the ground until the player comes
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

    // One item on the ground, how long it has lain there and the hunting zone it fell in.
    struct DropItem {
        float Timer = 0.f;
        IItem* Item = nullptr;
        std::string ZoneKey;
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

    HuntingZoneSpawnData _huntingZoneSpawnData;

private:
    void InstantiateHuntingZone(const ObjectTrackingTargetModule* spawnPoint, const Engine::Prefab* prefab);
    // RegisterReference with the drop callback, the listing under the zone key and the zone's
    // status in the run state.
    void SetUpHuntingZone(Engine::GameObject* zone);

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

#pragma once
// Builds the stage's hunting zones at their spawn points and keeps them by hunting-zone key.
// Later it also collects what killed monsters drop and hands it to the player.
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Stages/HuntingZoneSpawnData.h"
#include "Stages/IHuntingZoneController.h"

namespace Engine {
class GameObject;
class Prefab;
}  // namespace Engine

class HuntingZoneController : public Engine::Component, public IHuntingZoneController {
public:
    // Seconds a dropped item lies on the ground before it is taken away.
    static constexpr float maintainedTime = 60.0f;

    void RegisterReference(ICreatureController* creatureController, IItemFactory* itemController,
                           IPlayer* player) override;
    void Initialize() override;
    const std::map<std::string, Engine::Ref<HuntingZone>>& HuntingZones() const override { return _huntingZones; }
    void HandleOnRegisterPlayer(IPlayer* player, bool registered) override;

    IPlayer* Player() const { return _player.Get(); }
    float PlayerItemPickupRange() const { return _playerItemPickupRange; }
    // Every zone object built here, in spawn-point order.
    const std::vector<Engine::Ref<Engine::GameObject>>& SpawnedHuntingZones() const { return _spawnedHuntingZones; }

    void Reflect(Engine::FieldVisitor& v) override;

    HuntingZoneSpawnData _huntingZoneSpawnData;

private:
    void InstantiateHuntingZone(const ObjectTrackingTargetModule* spawnPoint, const Engine::Prefab* prefab);
    // Hook for the hunting zones: RegisterReference with the drop callback, the listing under
    // the zone key and the zone's status in the run state.
    void SetUpHuntingZone(Engine::GameObject* zone);

    std::map<std::string, Engine::Ref<HuntingZone>> _huntingZones;
    std::vector<Engine::Ref<Engine::GameObject>> _spawnedHuntingZones;
    Engine::Ref<ICreatureController> _creatureController;
    Engine::Ref<IItemFactory> itemFactory;
    Engine::Ref<IPlayer> _player;
    float _playerItemPickupRange = 0.f;
};

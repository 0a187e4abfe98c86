#pragma once
// Builds the stage's kitchens, stands and management desk at their spawn points, in spawn
// order, and keeps them by building key.
#include <map>
#include <string>
#include <vector>

#include "Buildings/BuildingZone.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Stages/BuildingSpawnData.h"
#include "Stages/IBuildingController.h"

namespace Engine {
class GameObject;
class Prefab;
}  // namespace Engine

class BuildingController : public Engine::Component, public IBuildingController {
public:
    void RegisterReference(IItemFactory* itemFactory) override;
    void Initialize() override;
    const std::map<std::string, Engine::Ref<BuildingZone>>& Buildings() const override { return _buildings; }
    const std::vector<Engine::Ref<BuildingZone>>& BuildingsInOrder() const override { return _buildingOrder; }

    const ::BuildingSpawnData& BuildingSpawnData() const { return buildingSpawnData; }
    // Every building object built here, in the order it was built (kitchens, stands, desk).
    const std::vector<Engine::Ref<Engine::GameObject>>& SpawnedBuildings() const { return _spawnedBuildings; }

    ::BuildingSpawnData buildingSpawnData;

    void Reflect(Engine::FieldVisitor& v) override;

private:
    void InstantiateBuilding(const ObjectTrackingTargetModule* spawnPoint, const Engine::Prefab* prefab,
                             IItemFactory* itemFactory);
    // Sets a building up by its kind and lists it under its building key; the first building
    // with a key is the one listed.
    void SetUpBuilding(Engine::GameObject* building, IItemFactory* itemFactory);

    std::map<std::string, Engine::Ref<BuildingZone>> _buildings;
    // The listed buildings in the order they were added.
    std::vector<Engine::Ref<BuildingZone>> _buildingOrder;
    std::vector<Engine::Ref<Engine::GameObject>> _spawnedBuildings;
    // The stage root keeps the factory; the handle reads as gone with it.
    Engine::Ref<IItemFactory> _itemFactory;
};

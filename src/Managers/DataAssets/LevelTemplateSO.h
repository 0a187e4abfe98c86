/*
 * Names the prefabs a stage is built from, as content sets them. LevelObjects is a plain value,
 * not a data asset, and is filled through its own Reflect as an element of Levels. The raw prefab
 * pointers are borrowed and stay null until content sets them.
 */
#pragma once
#include <string>
#include <vector>

#include "Engine/Core/Reflect.h"

struct LevelObjects {
    const Engine::Prefab* Village = nullptr;
    // Order matters: dropping entry 0 would move the zone of spawn point 1 to spawn point 0.
    std::vector<const Engine::Prefab*> HuntingZones;  // by index with the hunting-zone spawn points

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "Village", Village);
        Engine::Field(v, "HuntingZones", HuntingZones);
    }
};

// The stage's object templates.
class LevelTemplateSO : public Engine::DataAsset {
public:
    std::vector<const Engine::Prefab*> Kitchen;
    std::vector<const Engine::Prefab*> Stand;
    const Engine::Prefab* ManagementDesk = nullptr;
    std::vector<LevelObjects> Levels;
    std::string levelId, levelName;
    const Engine::Prefab* levelTemplate = nullptr;
    const Engine::Prefab* DeliveryLodging = nullptr;
    const Engine::Prefab* WareHouse = nullptr;
    const Engine::Prefab* PlayerSpawner = nullptr;
    const Engine::Prefab* GuestSpawner = nullptr;
    const Engine::Prefab* ZombieSpawner = nullptr;
    int difficultyLevel = 0;
    int targetScore = 0;
    float timeLimit = 0.f;
    bool isUnlocked = false;

    void Reflect(Engine::FieldVisitor& v) override;
};

#pragma once
// The village's points, set in the scene: where guests appear and which they walk back to.
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"

struct VillageSpawnData {
    Engine::Ref<Engine::Transform> VillageSpawner;  // not used
    Engine::Ref<Engine::Transform> PlayerSpawner;   // not used: the player factory places the player
    std::vector<Engine::Ref<Engine::Transform>> GuestSpawner;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "VillageSpawner", VillageSpawner);
        Engine::Field(v, "PlayerSpawner", PlayerSpawner);
        Engine::Field(v, "GuestSpawner", GuestSpawner);
    }
};

#pragma once
// Where the stage's buildings stand: kitchen i and stand i go to spawn point i of their list.
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Stages/ObjectTrackingTargetModule.h"

struct BuildingSpawnData {
    std::vector<Engine::Ref<ObjectTrackingTargetModule>> KitchenSpawner;
    std::vector<Engine::Ref<ObjectTrackingTargetModule>> StandSpawner;
    Engine::Ref<ObjectTrackingTargetModule> ManagementDeskSpawner;
    // Kept for the scene's layout; nothing is built there.
    Engine::Ref<ObjectTrackingTargetModule> DeliveryLodgingSpawner;
    Engine::Ref<ObjectTrackingTargetModule> WareHouseSpawner;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "KitchenSpawner", KitchenSpawner);
        Engine::Field(v, "StandSpawner", StandSpawner);
        Engine::Field(v, "ManagementDeskSpawner", ManagementDeskSpawner);
        Engine::Field(v, "DeliveryLodgingSpawner", DeliveryLodgingSpawner);
        Engine::Field(v, "WareHouseSpawner", WareHouseSpawner);
    }
};

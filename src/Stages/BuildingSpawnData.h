#pragma once
// Where the stage's buildings stand: kitchen i and stand i go to spawn point i of their list.
#include <vector>

#include "Engine/Core/Reflect.h"
#include "Stages/ObjectTrackingTargetModule.h"

struct BuildingSpawnData {
    std::vector<ObjectTrackingTargetModule*> KitchenSpawner;
    std::vector<ObjectTrackingTargetModule*> StandSpawner;
    ObjectTrackingTargetModule* ManagementDeskSpawner = nullptr;
    // Kept for the scene's layout; nothing is built there.
    ObjectTrackingTargetModule* DeliveryLodgingSpawner = nullptr;
    ObjectTrackingTargetModule* WareHouseSpawner = nullptr;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "KitchenSpawner", KitchenSpawner);
        Engine::Field(v, "StandSpawner", StandSpawner);
        Engine::Field(v, "ManagementDeskSpawner", ManagementDeskSpawner);
        Engine::Field(v, "DeliveryLodgingSpawner", DeliveryLodgingSpawner);
        Engine::Field(v, "WareHouseSpawner", WareHouseSpawner);
    }
};

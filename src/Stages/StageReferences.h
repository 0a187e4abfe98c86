#pragma once
// The stage's four controllers, set in the scene.
#include "Engine/Core/Reflect.h"
#include "Stages/BuildingController.h"
#include "Stages/CreatureController.h"
#include "Stages/HuntingZoneController.h"
#include "Stages/VillageZoneController.h"

struct StageReferences {
    ::CreatureController* CreatureController = nullptr;
    ::BuildingController* BuildingController = nullptr;
    ::HuntingZoneController* HuntingZoneController = nullptr;
    ::VillageZoneController* VillageZoneController = nullptr;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "CreatureController", CreatureController);
        Engine::Field(v, "BuildingController", BuildingController);
        Engine::Field(v, "HuntingZoneController", HuntingZoneController);
        Engine::Field(v, "VillageZoneController", VillageZoneController);
    }
};

/*
 * Reflect exposes each reference under a fixed field name for the scene data to fill, and
 * StageController's getters read them from here.
 */
#pragma once
// The stage's four controllers, set in the scene.
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Stages/BuildingController.h"
#include "Stages/CreatureController.h"
#include "Stages/HuntingZoneController.h"
#include "Stages/VillageZoneController.h"

struct StageReferences {
    // Each field has the same name as its class and hides it inside the struct, so the types need
    // the leading ::.
    Engine::Ref<::CreatureController> CreatureController;
    Engine::Ref<::BuildingController> BuildingController;
    Engine::Ref<::HuntingZoneController> HuntingZoneController;
    Engine::Ref<::VillageZoneController> VillageZoneController;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "CreatureController", CreatureController);
        Engine::Field(v, "BuildingController", BuildingController);
        Engine::Field(v, "HuntingZoneController", HuntingZoneController);
        Engine::Field(v, "VillageZoneController", VillageZoneController);
    }
};

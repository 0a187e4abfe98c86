#pragma once
// Where the stage's hunting zones stand: zone template i goes to spawn point i.
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Stages/ObjectTrackingTargetModule.h"

struct HuntingZoneSpawnData {
    std::vector<Engine::Ref<ObjectTrackingTargetModule>> HuntingZoneSpawners;

    void Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "HuntingZoneSpawners", HuntingZoneSpawners); }
};

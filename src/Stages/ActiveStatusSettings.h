#pragma once
// One entry of the stage's unlock list: a building or hunting zone, how it starts, its price.
#include "Buildings/EActiveStatus.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

struct ActiveStatusSettings {
    Engine::Ref<Engine::GameObject> ZoneObject;
    EActiveStatus InitialActiveStatus = EActiveStatus::Lock;
    int RequiredGoldCountForUnlock = 0;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "ZoneObject", ZoneObject);
        Engine::Field(v, "InitialActiveStatus", InitialActiveStatus);
        Engine::Field(v, "RequiredGoldCountForUnlock", RequiredGoldCountForUnlock, Engine::AtLeast(0));
    }
};

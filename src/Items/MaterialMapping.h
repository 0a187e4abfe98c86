#pragma once
// Which fruit a material letter stands for on a stage; the stage's settings carry a list.
#include "Engine/Core/Reflect.h"
#include "Items/EMaterialType.h"
#include "Items/EStageMaterialType.h"

struct MaterialMapping {
    EMaterialType MaterialType = EMaterialType::A;
    EStageMaterialType StageMaterialType = EStageMaterialType::Apple;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "MaterialType", MaterialType);
        Engine::Field(v, "StageMaterialType", StageMaterialType);
    }
};

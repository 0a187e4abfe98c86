#pragma once
// What one stand holds, set on its template: the material letter, the kind of goods it takes
// and hands out, and the stock objects that show them on the shelf.
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Items/EItemType.h"
#include "Items/EMaterialType.h"

struct StandCustomSetting {
    EMaterialType MaterialType = EMaterialType::A;
    EItemType InputItemType = EItemType::ProductA;
    EItemType OutputItemType = EItemType::ProductA;
    // The visible shelf stock, in the order it fills.
    std::vector<Engine::Ref<Engine::GameObject>> SpawnedItem;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "MaterialType", MaterialType);
        Engine::Field(v, "InputItemType", InputItemType);
        Engine::Field(v, "OutputItemType", OutputItemType);
        Engine::Field(v, "SpawnedItem", SpawnedItem);
    }
};

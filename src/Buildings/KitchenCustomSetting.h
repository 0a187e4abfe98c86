#pragma once
// What one kitchen makes, set on its template: the material letter, the kind of goods it
// takes and the kind it makes, the stock objects that show its finished products and those
// that show the material waiting to be cooked.
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Items/EItemType.h"
#include "Items/EMaterialType.h"

struct KitchenCustomSetting {
    EMaterialType MaterialType = EMaterialType::A;
    EItemType InputItemType = EItemType::Material;
    EItemType OutputItemType = EItemType::ProductA;
    // The visible product stock, in the order it fills.
    std::vector<Engine::Ref<Engine::GameObject>> SpawnedItem;
    // The visible material heap, in the order it fills; may be empty.
    std::vector<Engine::Ref<Engine::GameObject>> MaterialStock;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "MaterialType", MaterialType);
        Engine::Field(v, "InputItemType", InputItemType);
        Engine::Field(v, "OutputItemType", OutputItemType);
        Engine::Field(v, "SpawnedItem", SpawnedItem);
        Engine::Field(v, "MaterialStock", MaterialStock);
    }
};

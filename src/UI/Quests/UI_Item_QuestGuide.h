#pragma once
// A group of guide markers listed on the main panel under a number. Kept for the content;
// nothing reads them.
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

struct UI_Item_QuestGuide {
    int index = 0;
    std::vector<Engine::Ref<Engine::GameObject>> items;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "index", index);
        Engine::Field(v, "items", items);
    }
};

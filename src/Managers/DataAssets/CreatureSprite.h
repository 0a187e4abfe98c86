#pragma once
#include <string>
#include <vector>

#include "Engine/Core/Reflect.h"
#include "Engine/Render/SpriteCatalog.h"

// Sprite names per body part from which an NPC's look is drawn.
struct CreatureSprite {
    std::vector<std::string> Body, Bag, Head, BackHair, Scarf, Hat, Leg_Left, Leg_Right;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "Body", Body);
        Engine::Field(v, "Bag", Bag);
        Engine::Field(v, "Head", Head);
        Engine::Field(v, "BackHair", BackHair);
        Engine::Field(v, "Scarf", Scarf);
        Engine::Field(v, "Hat", Hat);
        Engine::Field(v, "Leg_Left", Leg_Left);
        Engine::Field(v, "Leg_Right", Leg_Right);
    }

    // One line for every listed sprite the content's sprites lack, naming the part and entry
    // ("CreatureSprites/Hat/2: ...").
    void CheckNames(const Engine::Catalogs& catalogs, const std::string& field, std::vector<std::string>& problems) const {
        const Engine::SpriteCatalog& sprites = Engine::SpriteCatalog::In(catalogs);
        const std::pair<const char*, const std::vector<std::string>*> parts[] = {
            {"Body", &Body},           {"Bag", &Bag}, {"Head", &Head},         {"BackHair", &BackHair},
            {"Scarf", &Scarf},         {"Hat", &Hat}, {"Leg_Left", &Leg_Left}, {"Leg_Right", &Leg_Right}};
        for (const auto& [name, list] : parts)
            for (size_t i = 0; i < list->size(); ++i)
                sprites.CheckName(field + "/" + name + "/" + std::to_string(i), (*list)[i], problems);
    }
};

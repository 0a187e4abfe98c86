#pragma once
#include <string>
#include <vector>

#include "Engine/Core/Reflect.h"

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
};

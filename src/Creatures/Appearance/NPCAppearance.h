#pragma once
// Shows an NPC's outfit: one sprite renderer per part on the NPC's sprite child (set on the
// template), each showing the outfit's sprite for its part and hidden when the outfit has
// none. The renderers keep their own places and sorting orders, so the template decides how
// the parts stack (back hair behind the head, the hat on top, ...).
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Managers/DataAssets/CreatureSprite.h"

class NPCAppearance : public Engine::Component {
public:
    // Every part of `outfit` on its renderer; a part the outfit leaves empty (or names with an
    // empty name) is hidden.
    void Apply(const CreatureSprite& outfit);

    void Reflect(Engine::FieldVisitor& v) override;

    Engine::Ref<Engine::SpriteRenderer> Body, Bag, Head, BackHair, Scarf, Hat, Leg_Left, Leg_Right;
};

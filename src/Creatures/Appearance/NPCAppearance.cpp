/*
 * Dresses an NPC by handing each outfit list and its renderer to one helper. The helper shows the
 * first name in the list or switches the renderer off. Both outcomes overwrite the last one, so an
 * NPC can be dressed again without first clearing the old outfit.
 */
#include "Creatures/Appearance/NPCAppearance.h"

#include "Engine/Core/Reflect.h"

namespace {
void Show(Engine::SpriteRenderer* renderer, const std::vector<std::string>& part) {
    if (!renderer) return;
    // A list may hold an empty name for "none of this part" (a guest without a hat).
    if (part.empty() || part.front().empty()) {
        renderer->SetEnabled(false);
        return;
    }
    // The sprite changes before the renderer is enabled, so a hidden part does not come back with
    // its former sprite.
    renderer->SetSprite(part.front());
    renderer->SetEnabled(true);
}
}  // namespace

void NPCAppearance::Apply(const CreatureSprite& outfit) {
    Show(Body.Get(), outfit.Body);
    Show(Bag.Get(), outfit.Bag);
    Show(Head.Get(), outfit.Head);
    Show(BackHair.Get(), outfit.BackHair);
    Show(Scarf.Get(), outfit.Scarf);
    Show(Hat.Get(), outfit.Hat);
    Show(Leg_Left.Get(), outfit.Leg_Left);
    Show(Leg_Right.Get(), outfit.Leg_Right);
}

void NPCAppearance::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "Body", Body);
    Engine::Field(v, "Bag", Bag);
    Engine::Field(v, "Head", Head);
    Engine::Field(v, "BackHair", BackHair);
    Engine::Field(v, "Scarf", Scarf);
    Engine::Field(v, "Hat", Hat);
    Engine::Field(v, "Leg_Left", Leg_Left);
    Engine::Field(v, "Leg_Right", Leg_Right);
}

#include "Creatures/Appearance/NPCFactory.h"

#include "Engine/Core/Random.h"

namespace {
// Entry `index` of `list` when it has one (none for -1); the parallel lists may be shorter
// than the list they follow.
std::vector<std::string> EntryOf(const std::vector<std::string>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return {list[static_cast<size_t>(index)]};
}
}  // namespace

int NPCFactory::GetRandomIndex(const std::vector<std::string>& sprites) {
    if (sprites.empty()) return -1;
    return Engine::Random::Range(0, static_cast<int>(sprites.size()));
}

std::vector<std::string> NPCFactory::GetRandomSprite(const std::vector<std::string>& sprites) {
    return EntryOf(sprites, GetRandomIndex(sprites));
}

CreatureSprite NPCFactory::GetRandomSprites(const CreatureSprite& source) {
    CreatureSprite outfit;
    // All draws go through the game's one seeded generator, so a run with a seed dresses its
    // NPCs the same way every time.
    const int head = GetRandomIndex(source.Head);
    outfit.Head = EntryOf(source.Head, head);
    outfit.BackHair = EntryOf(source.BackHair, head);
    const int body = GetRandomIndex(source.Body);
    outfit.Body = EntryOf(source.Body, body);
    outfit.Leg_Left = EntryOf(source.Leg_Left, body);
    outfit.Leg_Right = EntryOf(source.Leg_Right, body);
    outfit.Bag = GetRandomSprite(source.Bag);
    outfit.Scarf = GetRandomSprite(source.Scarf);
    outfit.Hat = GetRandomSprite(source.Hat);
    return outfit;
}

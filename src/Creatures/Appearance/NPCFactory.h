#pragma once
// Base of the guest and delivery-man factories: each NPC they lend gets an outfit drawn at
// random from the sprite lists of its data asset. A body comes with its own legs and a head
// with its own back hair (the lists are parallel); the bag, scarf and hat are drawn each on
// their own. An outfit holds at most one sprite per part, none where the source has none.
#include <string>
#include <vector>

#include "Items/Factory.h"
#include "Managers/DataAssets/CreatureSprite.h"

class NPCFactory : public Factory {
public:
    ~NPCFactory() override = default;

protected:
    // A new outfit picked from `creatureSprite`, which is left as it is. Draws, in order: the
    // head, the body, the bag, the scarf, the hat.
    static CreatureSprite GetRandomSprites(const CreatureSprite& creatureSprite);

private:
    // -1 for an empty list, else a uniformly drawn index below its count.
    static int GetRandomIndex(const std::vector<std::string>& sprites);
    // One uniformly drawn entry, or nothing for an empty list.
    static std::vector<std::string> GetRandomSprite(const std::vector<std::string>& sprites);
};

// NPC outfits: what the factories draw from a data asset's sprite lists (a body with its own
// legs, a head with its own back hair, a bag, a scarf and a hat each on its own), and how an
// NPC's renderers show them. The shipped guest wears them, so guests visibly differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Creatures/Appearance/NPCAppearance.h"
#include "Creatures/Appearance/NPCFactory.h"
#include "Creatures/Guest.h"
#include "Creatures/GuestFactory.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Items/ItemFactory.h"
#include "Managers/DataAssets/CreatureDataSO.h"
#include "Managers/DataAssets/ItemDataSO.h"
#include "Managers/DataManager.h"
#include "Support/ContentTypes.h"

namespace {

using Names = std::vector<std::string>;

// Publishes GetRandomSprites under a public name, so the tests can draw outfits with a plain
// static call and need no factory object.
class Dresser : public NPCFactory {
public:
    using NPCFactory::GetRandomSprites;
};

// Gives the position of the first match, or -1 when the name is not listed. The caller reads it as
// the number of the drawn entry, so the names within one list of a case must differ from each
// other.
int IndexOf(const Names& list, const std::string& name) {
    const auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The entry of `list` that goes with entry `index` of the list it follows, as an outfit holds it.
Names Matching(const Names& list, int index) {
    // An index outside the list, -1 included, yields an empty list instead of reading out of
    // range. With the right legs {"legR1"}, body index 0 gives {"legR1"} and body index 1 gives
    // nothing.
    return index >= 0 && index < static_cast<int>(list.size()) ? Names{list[static_cast<size_t>(index)]} : Names{};
}

// The draws are random, so the test cannot name the expected outfit. It takes the head and body
// that came out, finds their positions in the source lists and works out from those which hair and
// legs must have come along.
TEST(NPCOutfit, BodiesComeWithTheirLegsHeadsWithTheirHairAndEveryPartIsOneSpriteOrNone) {
    struct Case {
        const char* name;
        CreatureSprite source;
    };
    // The lists that follow a head or body are shorter on purpose in the first case: "head3" has
    // no hair at its position and "body2" no right leg, so those parts must come out empty. In the
    // second case no body can be drawn, so the listed legs must stay out as well.
    const Case cases[] = {
        {"three heads, two back hairs; right legs only for the first body",
         {{"body1", "body2"}, {"bag1", "bag2"}, {"head1", "head2", "head3"}, {"hair1", "hair2"}, {"scarf1"},
          {"hat1", "hat2", "hat3"}, {"legL1", "legL2"}, {"legR1"}}},
        {"no body, though legs are listed; no bag, scarf or hat",
         {{}, {}, {"head1", "head2"}, {"hair1", "hair2"}, {}, {}, {"legL1", "legL2"}, {"legR1", "legR2"}}},
        {"nothing at all", {}},
    };
    Engine::World world(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copied before any draw, so that a factory which reordered or emptied the list it draws
        // from would show up in the comparison after the loop.
        const CreatureSprite before = c.source;
        std::set<std::string> heads, bodies, hats;
        // With at most three alternatives in a list, 200 even draws miss one of them with a
        // negligible chance, which is what lets the coverage checks below demand the full count.
        for (int draw = 0; draw < 200; ++draw) {
            const CreatureSprite outfit = Dresser::GetRandomSprites(c.source);
            for (const Names* part : {&outfit.Body, &outfit.Bag, &outfit.Head, &outfit.BackHair, &outfit.Scarf,
                                      &outfit.Hat, &outfit.Leg_Left, &outfit.Leg_Right})
                ASSERT_LE(part->size(), 1u);
            // A listed head or body is compulsory: an outfit may go without one only if the source
            // offers none. From here on, an empty part means an empty source list.
            ASSERT_EQ(outfit.Head.size(), c.source.Head.empty() ? 0u : 1u);
            ASSERT_EQ(outfit.Body.size(), c.source.Body.empty() ? 0u : 1u);
            const int head = outfit.Head.empty() ? -1 : IndexOf(c.source.Head, outfit.Head[0]);
            const int body = outfit.Body.empty() ? -1 : IndexOf(c.source.Body, outfit.Body[0]);
            // Traced for the first case: "head2" is at index 1 and must bring "hair2", while
            // "head3" is at index 2, past the two hairs, and must bring none. Hair drawn on its
            // own would soon break this.
            EXPECT_EQ(outfit.BackHair, Matching(c.source.BackHair, head));
            EXPECT_EQ(outfit.Leg_Left, Matching(c.source.Leg_Left, body));
            EXPECT_EQ(outfit.Leg_Right, Matching(c.source.Leg_Right, body));
            EXPECT_EQ(outfit.Bag.size(), c.source.Bag.empty() ? 0u : 1u);
            EXPECT_EQ(outfit.Scarf.size(), c.source.Scarf.empty() ? 0u : 1u);
            EXPECT_EQ(outfit.Hat.size(), c.source.Hat.empty() ? 0u : 1u);
            if (!outfit.Head.empty()) heads.insert(outfit.Head[0]);
            if (!outfit.Body.empty()) bodies.insert(outfit.Body[0]);
            if (!outfit.Hat.empty()) hats.insert(outfit.Hat[0]);
        }
        // Every alternative turns up: the draws cover their lists.
        EXPECT_EQ(heads.size(), c.source.Head.size());
        // The sets keep each name once, so equal sizes mean that every listed entry was drawn at
        // least once. For an empty list both sides are 0.
        EXPECT_EQ(bodies.size(), c.source.Body.size());
        EXPECT_EQ(hats.size(), c.source.Hat.size());
        EXPECT_EQ(c.source.Head, before.Head) << "the source is left as it is";
    }
}

// Apply has two jobs for each part, setting the sprite and switching the renderer on or off, and
// both are checked on plain renderers wired by hand.
TEST(NPCOutfit, TheRenderersShowEachPartAndHideWhatTheOutfitLeavesOut) {
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameObject* sprite = scenes.CreateGameObject("Sprite");
    auto* appearance = sprite->AddComponent<NPCAppearance>();
    std::map<std::string, Engine::SpriteRenderer*> parts;
    for (const char* name : {"Body", "Bag", "Head", "BackHair", "Scarf", "Hat", "Leg_Left"}) {
        auto* renderer = scenes.CreateGameObject(name, sprite->Transform())->AddComponent<Engine::SpriteRenderer>();
        // Each renderer begins with a sprite that no outfit uses, so a shown part that Apply
        // passed over would still carry this name and fail.
        renderer->SetSprite("template_look");
        parts[name] = renderer;
    }
    appearance->Body = parts["Body"];
    appearance->Bag = parts["Bag"];
    appearance->Head = parts["Head"];
    appearance->BackHair = parts["BackHair"];
    appearance->Scarf = parts["Scarf"];
    appearance->Hat = parts["Hat"];
    appearance->Leg_Left = parts["Leg_Left"];  // no renderer for the right leg: it is skipped

    // Bag, BackHair and Scarf are never filled in, so their lists stay empty and their renderers
    // must be hidden.
    CreatureSprite outfit;
    outfit.Body = {"shirt"};
    outfit.Head = {"face"};
    outfit.Hat = {""};  // a listed "none"
    outfit.Leg_Left = {"boot"};
    outfit.Leg_Right = {"boot"};
    appearance->Apply(outfit);
    // Names only the parts that must be visible. A renderer missing from this map is expected to
    // be disabled, and its sprite is then not looked at.
    const std::map<std::string, std::string> shown = {{"Body", "shirt"}, {"Head", "face"}, {"Leg_Left", "boot"}};
    for (const auto& [name, renderer] : parts) {
        SCOPED_TRACE(name);
        const auto expected = shown.find(name);
        EXPECT_EQ(renderer->Enabled(), expected != shown.end());
        if (expected != shown.end()) {
            EXPECT_EQ(renderer->Sprite(), expected->second);
        }
    }

    // The next outfit brings a hidden part back.
    outfit.Hat = {"cap"};
    // The same outfit goes on a second time with only the hat changed, so Apply has to switch a
    // renderer on again and not merely switch off the unused ones.
    appearance->Apply(outfit);
    EXPECT_TRUE(parts["Hat"]->Enabled());
    EXPECT_EQ(parts["Hat"]->Sprite(), "cap");
}

TEST(NPCOutfit, TheShippedGuestsWearTheirOutfitsAndTenOfThemLookDifferent) {
    Engine::ContentSet content(TestSupport::GameContentTypes());
    // Load hands back its errors as text. Only those that mention "Guest" fail this test; errors
    // about other content are left aside.
    for (const std::string& error : content.Load(std::string(CANNERY_SOURCE_DIR) + "/content"))
        EXPECT_TRUE(error.find("Guest") == std::string::npos) << error;
    const auto* guestData = content.FindAsset<GuestDataSO>("GuestData");
    const auto* itemData = content.FindAsset<ItemDataSO>("ItemData");
    ASSERT_NE(guestData, nullptr);
    ASSERT_NE(itemData, nullptr);
    Engine::World world(3);
    world.UseContent(content);
    Engine::SceneManager& scenes = world.Scenes();
    // The guest data is reached through the singleton, so it is set before the factory is used and
    // taken out again at the end, as the content set is local to this test.
    DataManager::Instance()->GuestDataSo = guestData;
    ItemFactory items(scenes.CreateGameObject("Stage")->Transform(), itemData, {});
    // The factory is given a pointer to the item factory, so items is declared first and thereby
    // destroyed last.
    GuestFactory factory(&items);

    std::set<std::vector<std::string>> looks;
    for (int i = 0; i < 10; ++i) {
        auto* guest = dynamic_cast<Guest*>(factory.GetGuest({0, 0, 0}, nullptr));
        ASSERT_NE(guest, nullptr);
        auto* appearance = guest->spriteTransform->GameObject()->GetComponent<NPCAppearance>();
        ASSERT_NE(appearance, nullptr) << "the template's sprite child carries the outfit's renderers";
        std::vector<std::string> look;
        // The order of this list fixes the positions in look: 0 is the body and 2 the head, which
        // the checks after the loop rely on. A part added in front would shift them.
        for (const auto* part : {&appearance->Body, &appearance->Bag, &appearance->Head, &appearance->BackHair,
                                 &appearance->Scarf, &appearance->Hat, &appearance->Leg_Left, &appearance->Leg_Right}) {
            const Engine::SpriteRenderer* renderer = part->Get();
            ASSERT_NE(renderer, nullptr);
            EXPECT_TRUE(renderer->Transform()->IsChildOf(guest->spriteTransform.Get())) << "it turns with the guest";
            // A hidden part is noted as "-" whatever sprite its renderer still holds, so two looks
            // differ only where something visible differs.
            look.push_back(renderer->Enabled() ? renderer->Sprite() : "-");
        }
        EXPECT_NE(look[2], "-") << "every guest has a head";
        EXPECT_NE(look[0], "-") << "and a body";
        looks.insert(look);
    }
    // Equal looks collapse into one entry of the set. Outfits are drawn by chance, so up to two of
    // the ten guests may repeat an earlier look before this fails.
    EXPECT_GE(looks.size(), 8u);
    DataManager::Instance()->GuestDataSo = nullptr;
}

}  // namespace

// The player's bag as the player wires it: a trade zone it has waited in connects the bag on
// the sides the zone admits it, leaving disconnects it, and the count over its head follows.
#include <string>

#include "Buildings/Inventories/PlayerInventoryModule.h"
#include "Creatures/Collision/FakeZones.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Render/WorldText.h"
#include "Support/ContentTypes.h"
#include "UI/InventoryPanels/CurrentInventoryCountView.h"

namespace CreatureTest {
namespace {

using UI::InventoryPanels::CurrentInventoryCountView;

using PlayerInventoryTest = CreatureFixture;

// The two directions are recorded in different places: a zone with input appears in the bag's own
// list of zones, and a zone with output is told of the bag as a receiver. Each case checks both
// places, so a mix-up of the sides would show.
TEST_F(PlayerInventoryTest, AZoneWaitedInConnectsTheBagOnTheSidesItAdmits) {
    struct Case {
        const char* name;
        bool input, output;
    };
    const Case cases[] = {{"give and take", true, true}, {"give only", true, false}, {"take only", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Player* player = MakePlayer({0, 0, 0});
        auto* zone = MakeZone<FakePlayerTradeZone>(scenes, "TradeZone_Player", {0, 0}, "TradeZone", {1.6f, 1.6f});
        zone->input = c.input;
        zone->output = c.output;
        ::PlayerInventoryModule* bag = player->PlayerInventoryModule();
        ASSERT_NE(bag, nullptr);
        // The zone keeps its receivers as interface pointers, so the bag is converted once here
        // and compared in that form.
        auto* receiver = static_cast<ICreatureItemReceiver*>(bag);

        // Two frames of a quarter second each straddle the waiting time: after 0.25 s nothing may
        // be connected, after 0.5 s everything the zone admits must be.
        loop.RunFrame(0.25f);
        EXPECT_TRUE(bag->InteractionTradeZones().empty()) << "not before the waiting time";
        EXPECT_TRUE(zone->receivers.empty());
        loop.RunFrame(0.25f);
        EXPECT_EQ(bag->InteractionTradeZones().size(), c.input ? 1u : 0u);
        using Registrations = std::vector<std::pair<ICreatureItemReceiver*, bool>>;
        // The flag in each pair is true for joining and false for leaving. For "give only" the
        // zone must not have been called at all.
        const Registrations joined = c.output ? Registrations{{receiver, true}} : Registrations{};
        EXPECT_EQ(zone->receivers, joined);

        joystick->SetScriptedDirection({1, 0});
        FixedSteps(20);  // two units away
        // The scripted direction stays in force until replaced, so it is released here or the next
        // case's player would walk off during its waiting time.
        joystick->SetScriptedDirection({0, 0});
        EXPECT_TRUE(bag->InteractionTradeZones().empty());
        if (c.output) {
            // Leaving adds an entry instead of removing the first one, so the last entry is the
            // one to look at. Without output the list is empty and back() must not be called.
            EXPECT_EQ(zone->receivers.back(), std::make_pair(receiver, false));
        }

        // Zone and player both go before the next case places new ones on the same spot, where the
        // leftovers would otherwise meet them.
        scenes.DestroyImmediate(zone->GameObject());
        scenes.DestroyImmediate(player->GameObject());
    }
}

// The player's template as shipped: the count stands over the head and shows the bag.
TEST_F(PlayerInventoryTest, TheCountOverThePlayersHeadFollowsTheBag) {
    Engine::ContentSet content(TestSupport::GameContentTypes());
    content.Load(std::string(CANNERY_SOURCE_DIR) + "/content");
    world.UseContent(content);
    const Engine::Prefab* prefab = content.FindTemplate("Player");
    ASSERT_NE(prefab, nullptr);
    GameObject* root = scenes.Instantiate(*prefab);
    ASSERT_NE(root, nullptr);
    auto* player = root->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    // The object comes straight from the template without a factory, so the data and joystick are
    // handed over here, before Initialize sets the player up.
    player->RegisterReference(&data, joystick, nullptr);
    player->Initialize({0, 0, 0}, nullptr);

    CurrentInventoryCountView* view = player->CurrentInventoryCountView();
    ASSERT_NE(view, nullptr) << "the template hands the player its count";
    ASSERT_NE(view->WorldText(), nullptr);
    EXPECT_EQ(view->Transform()->Parent(), player->Transform());
    EXPECT_GT(view->Transform()->Position().y, Pos(player).y + 1.f) << "over the head";

    struct Step {
        SaveRecord::ItemBook book;
        bool shown;
        std::string text;
        Color color;
    };
    // The rows run in order on one player. The count is the sum over all items: 5 + 7 = 12 fills
    // the bag of 12, so "MAX" in red replaces "12/12". The row after it checks that the colour
    // goes back to white, and the last that an emptied bag hides the count again.
    const Step steps[] = {
        {{}, false, "", Color::White()},
        {{{"Material_A", 5}}, true, "5/12", Color::White()},
        {{{"Material_A", 5}, {"ProductA_A", 7}}, true, "MAX", Color::Red()},
        {{{"ProductA_A", 3}}, true, "3/12", Color::White()},
        {{}, false, "", Color::White()},
    };
    for (const auto& s : steps) {
        // Replaces the whole content and does not add to it: after 5 and 7, a book with 3 must
        // read "3/12".
        player->PlayerInventoryModule()->SetInventory(s.book);
        EXPECT_EQ(view->GameObject()->ActiveSelf(), s.shown) << s.text;
        // While the count is hidden, its text and colour are not held to anything.
        if (!s.shown) continue;
        EXPECT_EQ(view->WorldText()->GetText(), s.text);
        EXPECT_EQ(view->WorldText()->Color(), s.color) << s.text;
    }
}

}  // namespace
}  // namespace CreatureTest

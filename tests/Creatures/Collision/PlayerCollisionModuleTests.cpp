// The player's zone detection: trade zones count after the waiting time and one at a time,
// payment zones at once, hunting zones on every step inside.
#include <string>
#include <vector>

#include "Creatures/Collision/FakeZones.h"
#include "Creatures/Collision/PlayerCollisionModule.h"

namespace CreatureTest {
namespace {

// Checks what the player's collision module reports for trade, payment and hunting zones. Most
// tests pass colliders to the enter and exit calls by hand and use Frames to move the waiting time
// on, while the last one walks the player through real triggers. Trade-zone reports are collected
// in events as the zone's name with a plus for opening and a minus for closing. NameOf looks zones
// up in the zones list, so a destroyed zone has to be taken out of that list before another report
// is named.
class PlayerCollisionTest : public CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        // Set before the player is made; the frame counts in the tests rest on this half second.
        data.BaseInteractionStandbySecond = 0.5f;
        player = MakePlayer({0, 0, 0});
        module = player->CollisionModule();
        ASSERT_NE(module, nullptr);
        module->OnTriggerTradeZone().Subscribe(
            [this](ITradeZone* zone, bool entered) { events.push_back(NameOf(zone) + (entered ? "+" : "-")); });
    }

    // Zones far from the player, so only the contacts the test hands over count.
    FakePlayerTradeZone* TradeZone(const char* name) {
        // Zones stand at 10, 13 and so on; being one unit wide, they do not touch each other.
        // Clearing the list starts again at 10.
        const float x = 10.f + 3.f * static_cast<float>(zones.size());
        zones.push_back(MakeZone<FakePlayerTradeZone>(scenes, name, {x, 0}, "TradeZone"));
        return zones.back();
    }
    static Collider2D* Box(Component* zone) { return zone->GetComponent<BoxCollider2D>(); }
    std::string NameOf(ITradeZone* zone) const {
        // Compares addresses as ITradeZone pointers, so the zone passed in is never read; only the
        // listed zones are.
        for (auto* z : zones)
            if (static_cast<ITradeZone*>(z) == zone) return z->GameObject()->Name();
        return "?";
    }
    // Frames of an eighth of a second: four of them make the waiting time exactly.
    void Frames(int n) {
        // An eighth has an exact binary form, so four frames add up to 0.5 with no rounding and
        // the limit can be tested to the frame.
        for (int i = 0; i < n; ++i) loop.RunFrame(0.125f);
    }

    Player* player = nullptr;
    PlayerCollisionModule* module = nullptr;
    std::vector<FakePlayerTradeZone*> zones;
    std::vector<std::string> events;
};

// Three frames make 0.375 seconds, too short to open, and four make exactly 0.5, which is enough.
// Leaving early still reports the closing, so a minus can come without a plus before it.
TEST_F(PlayerCollisionTest, ATradeZoneOpensAfterTheFullWaitingTimeAndClosesOnLeaving) {
    struct Case {
        const char* name;
        int framesInside;  // before leaving; -1 stays
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"stays exactly the waiting time", 4, {"A+", "A-"}},
        {"leaves one frame early", 3, {"A-"}},
        {"leaves at once", 0, {"A-"}},
        {"stays on", -1, {"A+"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        FakePlayerTradeZone* a = TradeZone("A");
        module->OnContactEnter(Box(a));
        Frames(c.framesInside < 0 ? 12 : c.framesInside);
        if (c.framesInside >= 0) module->OnContactExit(Box(a));
        // Another full second, twice the waiting time, would bring out an opening that leaving had
        // failed to cancel.
        Frames(8);
        EXPECT_EQ(events, c.expected);
        // The row that stays on leaves only after its events were compared, so that the checks
        // below hold for it as well.
        if (c.framesInside < 0) module->OnContactExit(Box(a));
        EXPECT_EQ(module->TradeZone(), nullptr);
        EXPECT_FALSE(module->IsWaitingForTrigger());
        scenes.DestroyImmediate(a->GameObject());
        zones.clear();
    }
}

TEST_F(PlayerCollisionTest, TheZoneEnteredLastWinsAndTheFirstStaysClosed) {
    FakePlayerTradeZone *a = TradeZone("A"), *b = TradeZone("B");
    module->OnContactEnter(Box(a));
    Frames(4);
    ASSERT_EQ(events, (std::vector<std::string>{"A+"}));

    // Entering B closes A within the call itself, before any frame is run.
    module->OnContactEnter(Box(b));  // still inside A
    EXPECT_EQ(events, (std::vector<std::string>{"A+", "A-"}));
    Frames(3);
    EXPECT_EQ(events.size(), 2u) << "B waits its own full time";
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"A+", "A-", "B+"}));

    // A is no longer the current zone, so leaving it adds no second closing and does not disturb
    // B.
    module->OnContactExit(Box(a));  // A was closed already
    Frames(4);
    EXPECT_EQ(events.size(), 3u);
    module->OnContactExit(Box(b));
    Frames(8);
    EXPECT_EQ(events, (std::vector<std::string>{"A+", "A-", "B+", "B-"}));
    EXPECT_EQ(module->TradeZone(), nullptr);
}

TEST_F(PlayerCollisionTest, EachEntryRestartsTheWait) {
    FakePlayerTradeZone* a = TradeZone("A");
    module->OnContactEnter(Box(a));
    Frames(3);
    module->OnContactExit(Box(a));
    module->OnContactEnter(Box(a));
    // Six frames inside in total, 0.75 seconds, but only three since the last entry, so the zone
    // is still closed; the fourth opens it.
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"A-"}));
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"A-", "A+"}));
}

TEST_F(PlayerCollisionTest, ZonesThePlayerMayNotUseAreIgnoredBothWays) {
    struct Case {
        const char* name;
        const char* layer;
        bool input, output, expectEvents;
    };
    // Either right, giving or taking, is enough. The last two rows have both rights and are
    // ignored for their layer alone.
    const Case cases[] = {
        {"give only", "TradeZone", true, false, true},
        {"take only", "TradeZone", false, true, true},
        {"neither", "TradeZone", false, false, false},
        {"on another layer", "UpgradeZone", true, true, false},
        {"on the payment layer", "PaymentZone", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        zones.push_back(MakeZone<FakePlayerTradeZone>(scenes, "Z", {10, 0}, c.layer));
        FakePlayerTradeZone* z = zones.back();
        z->input = c.input;
        z->output = c.output;
        module->OnContactEnter(Box(z));
        // One frame more than the wait needs, so a usable zone opens here and closes on the exit
        // below: two events.
        Frames(5);
        module->OnContactExit(Box(z));
        EXPECT_EQ(events.size(), c.expectEvents ? 2u : 0u);
        scenes.DestroyImmediate(z->GameObject());
        zones.clear();
    }
    // A trade-zone collider without a zone on it.
    GameObject* bare = Wall({10, 0}, {1, 1});
    bare->SetLayer(Layers::NameToLayer("TradeZone"));
    module->OnContactEnter(bare->GetComponent<BoxCollider2D>());
    Frames(5);
    // The list is empty at this point because the last row of the table expects no events; a row
    // that expects some must not be put last without clearing it.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(module->TradeZone(), nullptr);
}

TEST_F(PlayerCollisionTest, AZoneThatGoesWithItsBuildingNeverOpens) {
    FakePlayerTradeZone *a = TradeZone("A"), *b = TradeZone("B");
    module->OnContactEnter(Box(a));
    Frames(2);
    scenes.DestroyImmediate(a->GameObject());
    // NameOf would otherwise read the destroyed zone when B is reported further down.
    zones.erase(zones.begin());
    // With the two frames before, this makes eight, double the wait, so an opening that was still
    // pending would have shown up.
    Frames(6);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(module->TradeZone(), nullptr);

    module->OnContactEnter(Box(b));  // nothing is told about the gone zone
    Frames(4);
    EXPECT_EQ(events, (std::vector<std::string>{"B+"}));
}

// A hunting zone's area says "inside" on every step the contact stays, "outside" when it ends,
// and nothing when it begins; an area with no hunting zone above it says nothing at all.
TEST_F(PlayerCollisionTest, AHuntingAreaIsReportedOnEveryStayAndOnLeavingButNotOnEntering) {
    GameObject* huntingRoot;
    {
        SceneManager::ConstructionScope scope(scenes);
        huntingRoot = scenes.CreateGameObject("HuntingZone_A");
        huntingRoot->AddComponent<FakeHuntingZone>();
    }
    auto* area = MakeZone<FakePaymentZone>(scenes, "Area", {10, 0}, "HuntingZone");
    area->Transform()->SetParent(huntingRoot->Transform());
    auto* stray = MakeZone<FakePaymentZone>(scenes, "StrayArea", {20, 0}, "HuntingZone");
    std::vector<bool> reports;
    module->OnTriggerHuntingZone().Subscribe([&](bool inside) { reports.push_back(inside); });

    struct Step {
        void (PlayerCollisionModule::*contact)(Collider2D*);
        std::vector<bool> reported;  // by the area, then by the stray area
    };
    const Step steps[] = {
        {&PlayerCollisionModule::OnContactEnter, {}},
        {&PlayerCollisionModule::OnContactStay, {true}},
        {&PlayerCollisionModule::OnContactStay, {true}},
        {&PlayerCollisionModule::OnContactExit, {false}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        reports.clear();
        (module->*steps[i].contact)(Box(area));
        EXPECT_EQ(reports, steps[i].reported);
        reports.clear();
        (module->*steps[i].contact)(Box(stray));
        EXPECT_TRUE(reports.empty());
    }
}

// Through the physics world: the player walks right across a payment zone and a hunting
// zone's area that overlap, then out of both.
TEST_F(PlayerCollisionTest, WalkingThroughAPaymentAndAHuntingZoneReportsBothOnTheirOwn) {
    // The payment zone covers x from 1 to 2 and the hunting area 1.25 to 2.75, so for a while the
    // player is inside both.
    auto* payment = MakeZone<FakePaymentZone>(scenes, "PaymentZone_Player", {1.5f, 0}, "PaymentZone", {1, 1});
    GameObject* huntingRoot;
    {
        SceneManager::ConstructionScope scope(scenes);
        huntingRoot = scenes.CreateGameObject("HuntingZone_A");
        huntingRoot->AddComponent<FakeHuntingZone>();
    }
    // Carries a payment zone on purpose: if the module went by component and not by layer, a
    // registration would appear on it.
    auto* area = MakeZone<FakePaymentZone>(scenes, "Area", {2.f, 0}, "HuntingZone", {1.5f, 1});
    // The hunting contract sits on the parent only, so the module has to look upwards from the
    // collider to find it.
    area->Transform()->SetParent(huntingRoot->Transform());
    // An area whose zone has no hunting-zone contract anywhere above it.
    MakeZone<FakePaymentZone>(scenes, "StrayArea", {2.f, 0}, "HuntingZone", {1.5f, 1});

    std::vector<std::string> seen;
    module->OnTriggerHuntingZone().Subscribe([&](bool inside) {
        // The event repeats on every step inside; only changes are kept, so one unbroken visit
        // leaves a single in and a single out.
        if (seen.empty() || seen.back() != (inside ? "in" : "out")) seen.push_back(inside ? "in" : "out");
    });
    int insideSteps = 0;
    // Adds one for a step inside and nothing for leaving. A further report per step for the stray
    // area would take the count to about 40.
    module->OnTriggerHuntingZone().Subscribe([&](bool inside) { insideSteps += inside; });

    joystick->SetScriptedDirection({1, 0});
    FixedSteps(50);  // 5 units at 0.1 a step: through both and out
    ASSERT_GT(Pos(player).x, 3.5f);

    EXPECT_EQ(seen, (std::vector<std::string>{"in", "out"}));
    // Inside for (1.5 + 0.5) / 0.1 steps, give or take the step it began on.
    EXPECT_NEAR(insideSteps, 20, 2);
    // Unlike the hunting zone, the payment zone is told just twice: once on entering and once on
    // leaving.
    ASSERT_EQ(payment->registrations.size(), 2u);
    EXPECT_EQ(payment->registrations[0], std::make_pair(static_cast<ICreature*>(player), true));
    EXPECT_EQ(payment->registrations[1], std::make_pair(static_cast<ICreature*>(player), false));
    EXPECT_TRUE(area->registrations.empty()) << "a hunting-zone collider is not a payment zone";
}

}  // namespace
}  // namespace CreatureTest

// The pilot walks the player by the joystick alone: around walls, through a gap in a fence,
// on again after a push, and never into a place it cannot reach.
#include <cmath>
#include <string>

#include "App/Pilot.h"
#include "Creatures/CreatureFixture.h"
#include "Engine/Core/Transform.h"

namespace CreatureTest {
namespace {

using App::Pilot;

class PilotTest : public CreatureFixture {
protected:
    // Frames of a sixtieth of a second, the pilot steering before each, until the walk ends
    // or `seconds` have passed. Calls `during` before every frame.
    template <class F>
    void Walk(float seconds, F during, float frame = 1.f / 60.f) {
        for (int i = 0; i < static_cast<int>(seconds / frame) && pilot.IsWalking(); ++i) {
            during();
            pilot.Steer();
            loop.RunFrame(frame);
            if (Blocked()) ++blockedFrames;
        }
    }
    void Walk(float seconds) {
        Walk(seconds, [] {});
    }
    // The player's cast circle touches a wall.
    bool Blocked() const {
        const Vector2 p = Pos(player);
        for (GameObject* w : walls) {
            const Bounds b = w->GetComponent<BoxCollider2D>()->Bounds();
            const float dx = std::max({b.Min().x - p.x, 0.f, p.x - b.Max().x});
            const float dy = std::max({b.Min().y - p.y, 0.f, p.y - b.Max().y});
            if (dx * dx + dy * dy < 0.25f * 0.25f - 1e-4f) return true;
        }
        return false;
    }
    GameObject* AddWall(Vector2 pos, Vector2 size) {
        walls.push_back(Wall(pos, size));
        return walls.back();
    }
    // A fenced square of half size 2 around `centre`, open on its west side when `gap`.
    void Pen(Vector2 centre, bool gap) {
        AddWall(centre + Vector2{0, 2}, {4.2f, 0.2f});
        AddWall(centre + Vector2{0, -2}, {4.2f, 0.2f});
        AddWall(centre + Vector2{2, 0}, {0.2f, 4.2f});
        if (gap) {
            AddWall(centre + Vector2{-2, 1.4f}, {0.2f, 1.4f});
            AddWall(centre + Vector2{-2, -1.4f}, {0.2f, 1.4f});
        } else {
            AddWall(centre + Vector2{-2, 0}, {0.2f, 4.2f});
        }
    }
    bool Start(Vector2 target) {
        error.clear();
        return pilot.WalkTo(*player, *joystick, target, error);
    }

    Player* player = nullptr;
    Pilot pilot;
    std::vector<GameObject*> walls;
    std::string error;
    int blockedFrames = 0;
};

TEST_F(PilotTest, WalksAroundWhatStandsInTheWayAndLetsGoOnArrival) {
    struct Case {
        const char* name;
        Vector2 target;
        bool pen;  // the target lies in a pen open on its west side
        size_t minCorners;
    };
    const Case cases[] = {
        {"open ground", {3, 2}, false, 2},
        {"behind a wall", {6, 0}, false, 3},
        {"in a pen, through its gap", {6.5f, 6}, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player = MakePlayer({0, 0, 0});
        if (std::string(c.name) == "behind a wall") AddWall({3, 0}, {0.6f, 5});
        if (c.pen) Pen({6, 6}, true);
        ASSERT_TRUE(Start(c.target)) << error;
        EXPECT_GE(pilot.Corners().size(), c.minCorners);
        Walk(20);
        EXPECT_EQ(pilot.State(), Pilot::EState::Arrived);
        EXPECT_LE(Vector2::Distance(Pos(player), c.target), 0.15f);
        EXPECT_EQ(joystick->Direction(), Vector2(0, 0)) << "the stick is let go";
        EXPECT_EQ(blockedFrames, 0) << "the path keeps clear of the walls";
        FixedSteps(3);
        EXPECT_LE(Vector2::Distance(Pos(player), c.target), 0.15f) << "and the player stays";

        for (GameObject* w : walls) scenes.DestroyImmediate(w);
        walls.clear();
        scenes.DestroyImmediate(player->GameObject());
        blockedFrames = 0;
    }
}

// A slow window frame runs several fixed steps: the walk still ends, within what one
// frame carries the player, instead of stepping back and forth over the target.
TEST_F(PilotTest, SlowFramesStillArrive) {
    player = MakePlayer({0, 0, 0});
    AddWall({3, 0}, {0.6f, 5});
    ASSERT_TRUE(Start({6, 0})) << error;
    Walk(
        20, [] {}, 0.1f);  // five fixed steps, half a unit, a frame
    EXPECT_EQ(pilot.State(), Pilot::EState::Arrived);
    EXPECT_LE(Vector2::Distance(Pos(player), {6, 0}), 0.4f);
    EXPECT_EQ(blockedFrames, 0);
}

TEST_F(PilotTest, APushOffThePathPlansAgainFromWhereThePlayerLanded) {
    player = MakePlayer({0, 0, 0});
    AddWall({3, 0}, {0.6f, 5});
    ASSERT_TRUE(Start({6, 0})) << error;
    int frame = 0;
    Walk(20, [&] {
        if (++frame == 30) player->Transform()->SetPosition(Vector3{0, -4, 0});
    });
    EXPECT_EQ(pilot.State(), Pilot::EState::Arrived);
    EXPECT_GE(pilot.Plans(), 2);
    EXPECT_LE(Vector2::Distance(Pos(player), {6, 0}), 0.15f);
}

TEST_F(PilotTest, APlaceWalledOffOrInsideAWallIsRefusedAndTheStickStaysFree) {
    struct Case {
        const char* name;
        Vector2 target;
    };
    const Case cases[] = {
        {"in a closed pen", {6, 6}},
        {"deep inside a wall", {0, 10}},
        {"not a point", {std::nanf(""), 0}},
    };
    player = MakePlayer({0, 0, 0});
    Pen({6, 6}, false);
    AddWall({0, 10}, {6, 6});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        joystick->SetScriptedDirection({1, 0});
        EXPECT_FALSE(Start(c.target));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(pilot.State(), Pilot::EState::Failed);
        EXPECT_EQ(joystick->Direction(), Vector2(0, 0));
    }
}

// The walkable ground spans every wall: one a billion units long crashed the navigation
// build, one of a thousand took seconds and gigabytes. Such a stage is refused, and says why.
TEST_F(PilotTest, AStageTooWideToLayOutIsRefusedAndTheStickStaysFree) {
    player = MakePlayer({0, 0, 0});
    for (float length : {1e3f, 1e9f, 1e30f}) {
        SCOPED_TRACE(length);
        GameObject* wall = AddWall({0, -5}, {length, 1});
        joystick->SetScriptedDirection({1, 0});
        EXPECT_FALSE(Start({3, 2}));
        EXPECT_NE(error.find("cells a side"), std::string::npos) << error;
        EXPECT_EQ(pilot.State(), Pilot::EState::Failed);
        EXPECT_EQ(joystick->Direction(), Vector2(0, 0));
        scenes.DestroyImmediate(wall);
        walls.clear();
    }
    ASSERT_TRUE(Start({3, 2})) << error;
}

TEST_F(PilotTest, AWallThatAppearsOnThePathIsWalkedAround) {
    player = MakePlayer({0, 0, 0});
    ASSERT_TRUE(Start({6, 0})) << error;
    int frame = 0;
    Walk(20, [&] {
        if (++frame == 20) AddWall({3, 0}, {0.6f, 5});  // dropped across the straight path
    });
    EXPECT_EQ(pilot.State(), Pilot::EState::Arrived);
    EXPECT_GE(pilot.Plans(), 2);
    EXPECT_LE(Vector2::Distance(Pos(player), {6, 0}), 0.15f);
}

TEST_F(PilotTest, StoppingOrLosingThePlayerLetsGoOfTheStick) {
    player = MakePlayer({0, 0, 0});
    ASSERT_TRUE(Start({6, 0})) << error;
    Walk(0.2f);
    EXPECT_NE(joystick->Direction(), Vector2(0, 0));
    pilot.Stop();
    EXPECT_EQ(pilot.State(), Pilot::EState::Idle);
    EXPECT_EQ(joystick->Direction(), Vector2(0, 0));

    ASSERT_TRUE(Start({6, 0})) << error;
    Walk(0.2f);
    scenes.DestroyImmediate(player->GameObject());
    pilot.Steer();
    EXPECT_EQ(pilot.State(), Pilot::EState::Failed);
}

}  // namespace
}  // namespace CreatureTest

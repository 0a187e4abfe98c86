#include <cmath>

#include "CreatureFixture.h"
#include "Creatures/MoveMentModles/MovementModuleWithoutNavMeshAgent.h"

namespace CreatureTest {
namespace {

using CastAndSlideTest = CreatureFixture;

// The player moves 0.1 a step; the cast is a circle as tall as its box, centred on the box. A
// step that would end in the wall is dropped whole, so the player stops short of it.
TEST_F(CastAndSlideTest, StraightIntoAWallStopsShortAndStays) {
    struct Case {
        const char* name;
        Vector2 box, offset, push, wallPos, wallSize;
        float stop;  // along the push
    };
    const Case cases[] = {
        // Square box 0.5 (circle 0.25), wall face 0.9 away: the step to 0.7 would end in it.
        {"right", {0.5f, 0.5f}, {}, {1, 0}, {1.0f, 0}, {0.2f, 10}, 0.6f},
        {"left", {0.5f, 0.5f}, {}, {-1, 0}, {-1.0f, 0}, {0.2f, 10}, 0.6f},
        {"up", {0.5f, 0.5f}, {}, {0, 1}, {0, 1.0f}, {10, 0.2f}, 0.6f},
        {"down", {0.5f, 0.5f}, {}, {0, -1}, {0, -1.0f}, {10, 0.2f}, 0.6f},
        // A wide, flat box: the circle is 0.2 (its height), not 0.5 (its width). Face at 1.05.
        {"wide box right", {1.0f, 0.4f}, {}, {1, 0}, {1.15f, 0}, {0.2f, 10}, 0.8f},
        {"wide box left", {1.0f, 0.4f}, {}, {-1, 0}, {-1.15f, 0}, {0.2f, 10}, 0.8f},
        // Raised by 0.3, the circle reaches 0.5 above the feet and 0.1 above them below.
        {"raised box up", {1.0f, 0.4f}, {0, 0.3f}, {0, 1}, {0, 1.15f}, {10, 0.2f}, 0.5f},
        {"raised box down", {1.0f, 0.4f}, {0, 0.3f}, {0, -1}, {0, -1.15f}, {10, 0.2f}, 1.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* wall = Wall(c.wallPos, c.wallSize);
        Player* player = MakePlayer({0, 0, 0}, true, c.box, c.offset);
        joystick->SetScriptedDirection(c.push);
        FixedSteps(20);
        EXPECT_NEAR(Pos(player).x, c.push.x * c.stop, 1e-4f);
        EXPECT_NEAR(Pos(player).y, c.push.y * c.stop, 1e-4f);
        scenes.DestroyImmediate(wall);
        scenes.DestroyImmediate(player->GameObject());
    }
}

// The vertical part is cast from where the horizontal part took the body. Beside a box's top
// corner, the horizontal step is clear and the vertical one only hits from the new place;
// cast from the old place it would sink the body into the corner.
TEST_F(CastAndSlideTest, TheVerticalCastStartsWhereTheHorizontalPartEnded) {
    struct Case {
        const char* name;
        Vector2 start, stick, wallPos, end;
    };
    // Circle 0.25; the box corner is at (1, 0) for the first row, (-1, 0) mirrored.
    const Case cases[] = {
        {"right and down onto a top-left corner", {0.72f, 0.22f}, {1, -1}, {2, -1}, {0.72f + 0.1f, 0.22f}},
        {"left and down onto a top-right corner", {-0.72f, 0.22f}, {-1, -1}, {-2, -1}, {-0.72f - 0.1f, 0.22f}},
        {"right and up under a bottom-left corner", {0.72f, -0.22f}, {1, 1}, {2, 1}, {0.72f + 0.1f, -0.22f}},
    };
    data.BaseMovementSpeed = 5.f * std::sqrt(2.f);  // 0.1 on each axis per step
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* wall = Wall(c.wallPos, {2, 2});
        Player* player = MakePlayer({c.start.x, c.start.y, 0});
        joystick->SetScriptedDirection({0, 0});
        FixedSteps(1);  // the world takes in the new wall
        joystick->SetScriptedDirection(c.stick);
        FixedSteps(1);
        EXPECT_NEAR(Pos(player).x, c.end.x, 1e-4f);
        EXPECT_NEAR(Pos(player).y, c.end.y, 1e-4f);
        scenes.DestroyImmediate(wall);
        scenes.DestroyImmediate(player->GameObject());
    }
}

// A body a few millimetres clear of a tree, pushed diagonally past its corner, is blocked on
// the axis that heads into the tree and slides on along its side.
TEST_F(CastAndSlideTest, DiagonalPastABoxCornerKeepsSliding) {
    // The tree spans x -5.8..-5.2, y -10.5..-10.1; the shipped player's box (0.7 square,
    // raised 0.35) casts a circle of 0.35 from 0.35 above the feet.
    for (float gap : {0.002f, 0.0042f, 0.009f, 0.02f}) {
        SCOPED_TRACE(gap);
        GameObject* tree = Wall({-5.5f, -10.3f}, {0.6f, 0.4f});
        const Vector3 start{-5.2f + 0.35f + gap, -10.1f - 0.35f + 0.013f, 0};
        Player* player = MakePlayer(start, true, {0.7f, 0.7f}, {0, 0.35f});
        joystick->SetScriptedDirection({0, 0});
        FixedSteps(1);  // the world takes in the new tree
        joystick->SetScriptedDirection({-1, -1});
        FixedSteps(5);  // down along the tree's side, not yet below it
        EXPECT_NEAR(Pos(player).x, start.x, 1e-4f);
        EXPECT_NEAR(Pos(player).y, start.y - 5 * Step() / std::sqrt(2.f), 1e-4f);
        scenes.DestroyImmediate(tree);
        scenes.DestroyImmediate(player->GameObject());
    }
}

// Pushed straight at the end of a fence rail, a body whose circle overlaps the end by a little
// or by most of its radius glances off the corner and goes on past it, the way it was pushed;
// square on the rail's face it stops as before. Up and down the screen alike.
TEST_F(CastAndSlideTest, StraightAtARailsEndTheBodyGlancesOffTheCorner) {
    struct Case {
        const char* name;
        Vector2 push;
        float overlap;  // of the circle (0.25) over the rail's end, across the push
        bool passes;
    };
    const Case cases[] = {
        {"right, grazing the end", {1, 0}, 0.02f, true},     {"right, a third over", {1, 0}, 0.08f, true},
        {"right, most of the way over", {1, 0}, 0.2f, true}, {"right, on the face", {1, 0}, 0.6f, false},
        {"up, grazing the end", {0, 1}, 0.02f, true},        {"up, most of the way over", {0, 1}, 0.2f, true},
        {"left, a third over", {-1, 0}, 0.08f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A rail 0.2 thick across the push, 1 unit ahead, ending at 0 across it and running on
        // to -4 (its end faces the body's side of the push).
        const Vector2 across{std::fabs(c.push.y), std::fabs(c.push.x)};
        GameObject* rail = Wall(c.push * 1.0f - across * 2.0f, c.push.x != 0 ? Vector2{0.2f, 4} : Vector2{4, 0.2f});
        const Vector2 start = across * (0.25f - c.overlap);
        Player* player = MakePlayer({start.x, start.y, 0});
        joystick->SetScriptedDirection({0, 0});
        FixedSteps(1);  // the world takes in the new rail
        joystick->SetScriptedDirection(c.push);
        FixedSteps(40);
        const float ahead = Vector2::Dot(Pos(player), c.push), aside = Vector2::Dot(Pos(player), across);
        if (c.passes) {
            EXPECT_GT(ahead, 1.5f) << "past the rail";
            EXPECT_GE(aside, 0.25f - c.overlap - 1e-4f) << "turned away from the rail, never into it";
            EXPECT_GE(aside, 0.25f - 1e-3f) << "clear of the end";
        } else {
            EXPECT_NEAR(ahead, 0.6f, 0.11f) << "stopped short of the face";
            EXPECT_NEAR(aside, start.x * across.x + start.y * across.y, 1e-4f);
        }
        scenes.DestroyImmediate(rail);
        scenes.DestroyImmediate(player->GameObject());
    }
}

TEST_F(CastAndSlideTest, DiagonalIntoAHorizontalWallSlidesAlongIt) {
    Wall({0, 1.03f}, {40, 0.2f});  // face at 0.93
    Player* player = MakePlayer({0, 0, 0});
    joystick->SetScriptedDirection({1, 1});
    const float part = Step() / std::sqrt(2.f);
    FixedSteps(30);
    // Nine vertical parts fit below the wall; the horizontal part never stops.
    EXPECT_NEAR(Pos(player).y, 9 * part, 1e-4f);
    EXPECT_NEAR(Pos(player).x, 30 * part, 1e-3f);
}

TEST_F(CastAndSlideTest, OpenGroundMovesAtFullSpeedHoweverFarTheStickIsPushed) {
    Player* player = MakePlayer({0, 0, 0});
    joystick->SetScriptedDirection({0.2f, 0});
    FixedSteps(10);
    EXPECT_NEAR(Pos(player).x, 10 * Step(), 1e-4f);
    EXPECT_NEAR(Pos(player).y, 0.f, 1e-6f);

    joystick->SetScriptedDirection({0, 0});
    FixedSteps(5);
    EXPECT_NEAR(Pos(player).x, 10 * Step(), 1e-4f);
}

TEST_F(CastAndSlideTest, OnlyTheCollisionLayerBlocks) {
    GameObject* zone = Wall({1.0f, 0}, {0.2f, 10});
    zone->SetLayer(Layers::NameToLayer("TradeZone"));
    Player* player = MakePlayer({0, 0, 0});
    joystick->SetScriptedDirection({1, 0});
    FixedSteps(20);
    EXPECT_NEAR(Pos(player).x, 20 * Step(), 1e-3f);
}

// A monster-style mover that keeps the reflected direction.
class Mover : public MoveMentModles::MovementModuleWithoutNavMeshAgent {
public:
    Mover(Rigidbody2D* body, Engine::BoxCollider2D* box) : _body(body), _box(box) {
        SetCollisionLayerMask(LayerMask::GetMask({"Collision"}).value);
    }
    void Move(Vector2 move, Vector2& direction) { MoveWithCollision(_body, move, direction); }

protected:
    Engine::BoxCollider2D* BoxCollider2D() const override { return _box; }

private:
    Rigidbody2D* _body;
    Engine::BoxCollider2D* _box;
};

TEST_F(CastAndSlideTest, EachBlockedAxisReflectsTheDirection) {
    struct Case {
        const char* name;
        std::vector<std::pair<Vector2, Vector2>> walls;  // position, size
        Vector2 expected;
    };
    const float r = 1.f / std::sqrt(2.f);
    const Case cases[] = {
        {"open ground keeps it", {}, {r, r}},
        {"right wall flips x", {{{0.4f, 0}, {0.2f, 10}}}, {-r, r}},
        {"top wall flips y", {{{0, 0.4f}, {10, 0.2f}}}, {r, -r}},
        {"corner flips both", {{{0.4f, 0}, {0.2f, 10}}, {{0, 0.4f}, {10, 0.2f}}}, {-r, -r}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> walls;
        for (auto [pos, size] : c.walls) walls.push_back(Wall(pos, size));
        GameObject* go = BuildPlayerObject(scenes, false);
        loop.RunFrame(Time::FixedDeltaTime());
        Mover mover(go->GetComponent<Rigidbody2D>(), go->GetComponent<BoxCollider2D>());
        Vector2 direction{r, r};
        mover.Move(direction * 0.1f, direction);
        EXPECT_NEAR(direction.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(direction.y, c.expected.y, 1e-4f);
        for (GameObject* w : walls) scenes.DestroyImmediate(w);
        scenes.DestroyImmediate(go);
    }
}

}  // namespace
}  // namespace CreatureTest

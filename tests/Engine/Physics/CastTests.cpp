#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace PhysicsTest {
namespace {

using CastTest = PhysicsFixture;

struct WallCase {
    const char* name;
    Vector2 wallPos, wallSize, direction, expectedNormal;
    float expectedDistance;
};

// A circle of radius 0.5 at the origin, walls 3 units away on each side (1 thick).
TEST_F(CastTest, CircleCastAgainstAxisAlignedWallsGivesNormalAndDistance) {
    const WallCase cases[] = {
        {"right", {3.5f, 0}, {1, 10}, {1, 0}, {-1, 0}, 2.5f},
        {"left", {-3.5f, 0}, {1, 10}, {-1, 0}, {1, 0}, 2.5f},
        {"up", {0, 3.5f}, {10, 1}, {0, 1}, {0, -1}, 2.5f},
        {"down", {0, -3.5f}, {10, 1}, {0, -1}, {0, 1}, 2.5f},
        {"diagonal into right wall", {3.5f, 0}, {1, 10}, Vector2(1, 1).Normalized(), {-1, 0}, 2.5f * std::sqrt(2.f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* wall = Box("Wall", c.wallPos, c.wallSize);
        Step();
        RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.5f, c.direction, 10.f, Mask("Collision"));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->GameObject(), wall);
        EXPECT_NEAR(hit.normal.x, c.expectedNormal.x, 1e-3f);
        EXPECT_NEAR(hit.normal.y, c.expectedNormal.y, 1e-3f);
        EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
        EXPECT_NEAR(hit.fraction, hit.distance / 10.f, 1e-5f);
        EXPECT_NEAR(hit.centroid.x, c.direction.x * hit.distance, 1e-3f);
        scenes.DestroyImmediate(wall);
    }
}

TEST_F(CastTest, CastThatFallsShortOrMissesTheMaskFindsNothing) {
    Box("Wall", {3.5f, 0}, {1, 10});
    Step();
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 2.4f, Mask("Collision")));
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10.f, Mask("Monster")));
    EXPECT_TRUE(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10.f, Mask("Collision") | Mask("Monster")));
}

TEST_F(CastTest, FirstColliderAlongTheCastWins) {
    Box("Far", {6.5f, 0}, {1, 10});
    GameObject* nearWall = Box("Near", {3.5f, 0}, {1, 10});
    Step();
    RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10.f, Mask("Collision"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->GameObject(), nearWall);
}

// Walls met at the same distance: the one made first is the hit, whatever order the broad
// phase reports them in, so runs replay alike.
TEST_F(CastTest, OfWallsMetAtTheSameDistanceTheFirstMadeWins) {
    std::vector<GameObject*> walls;
    for (int i = 0; i < 12; ++i) walls.push_back(Box("Wall" + std::to_string(i), {3.5f, 0.1f * i}, {1, 10}));
    Step();
    for (size_t first = 0; first < walls.size(); ++first) {
        SCOPED_TRACE(first);
        RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10.f, Mask("Collision"));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->GameObject(), walls[first]);
        EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
        scenes.DestroyImmediate(walls[first]);
    }
}

TEST_F(CastTest, CasterStartingInsideItsOwnColliderDoesNotHitItself) {
    // A monster casts against its own layer: its own box must not count, another monster must.
    GameObject* self = Mover("Self", {0, 0}, {1, 1}, "Monster");
    GameObject* other = Mover("Other", {3, 0}, {1, 1}, "Monster");
    Step();
    auto* ownBox = self->GetComponent<BoxCollider2D>();
    auto* ownBody = self->GetComponent<Rigidbody2D>();
    for (const Component* ignore : {static_cast<const Component*>(ownBox), static_cast<const Component*>(ownBody)}) {
        RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 5.f, Mask("Monster"), ignore);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->GameObject(), other);
        EXPECT_NEAR(hit.distance, 2.f, 0.03f);
    }
    // Without the ignore the caster's own box is the first hit.
    RaycastHit2D selfHit = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 5.f, Mask("Monster"));
    ASSERT_TRUE(selfHit);
    EXPECT_EQ(selfHit.collider, ownBox);
}

TEST_F(CastTest, IgnoringABodyLeavesOutAllItsColliders) {
    GameObject* player = Mover("Player", {0, 0}, {1, 1});
    GameObject* weapon = scenes.CreateGameObject("Weapon", player->Transform());
    weapon->SetLayer(L("Unit"));
    weapon->Transform()->SetLocalPosition({1, 0, 0});
    weapon->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    Step();
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 5.f, Mask("Unit"), player->GetComponent<BoxCollider2D>()));
    RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 5.f, Mask("Unit"));
    EXPECT_TRUE(hit);
}

struct StartTouchCase {
    const char* name;
    Vector2 direction;
    bool blocked;
};

// A body that ended its last move touching a wall, or a hair inside it.
TEST_F(CastTest, StartingAgainstAWallBlocksOnlyMotionIntoIt) {
    Box("Wall", {1.5f, 0}, {1, 10});  // face at x = 1
    Step();
    const StartTouchCase cases[] = {
        {"into the wall", {1, 0}, true},
        {"away from the wall", {-1, 0}, false},
        {"along the wall", {0, 1}, false},
        {"along and slightly away", Vector2(-0.05f, 1).Normalized(), false},
    };
    for (float origin : {0.5f, 0.502f}) {  // radius 0.5: touching, 2 mm in
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " from x " + std::to_string(origin));
            RaycastHit2D hit = Physics2D::CircleCast({origin, 0}, 0.5f, c.direction, 0.1f, Mask("Collision"));
            EXPECT_EQ(static_cast<bool>(hit), c.blocked);
            if (hit) {
                EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);
                EXPECT_EQ(hit.distance, 0.f);
                EXPECT_NEAR(hit.point.x, 1.f, 1e-5f);
            }
        }
    }
}

// A box that appears around a circle's centre (a building grown in over its pad) lets the
// circle out through the nearest face and along it, and blocks every way further in.
TEST_F(CastTest, CircleWithItsCentreInsideABoxLeavesOnlyByTheNearestFace) {
    Box("Body", {0, 0.3f}, {2.6f, 1.6f});  // faces at y = -0.5 and 1.1, x = -1.3 and 1.3
    Step();
    const StartTouchCase cases[] = {
        {"out by the near face", {0, -1}, false},
        {"out and along", Vector2(0.3f, -1).Normalized(), false},
        {"deeper in", {0, 1}, true},
        {"along the near face", {1, 0}, false},
        {"into the far face", Vector2(-0.2f, 1).Normalized(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit = Physics2D::CircleCast({0.2f, -0.3f}, 0.3f, c.direction, 0.1f, Mask("Collision"));
        EXPECT_EQ(static_cast<bool>(hit), c.blocked);
        if (hit) {
            EXPECT_NEAR(hit.normal.y, -1.f, 1e-3f);
        }
    }
}

// Box2D rounds polygons with a skin of a centimetre; the casts must not. A circle a few
// millimetres clear of a box passes its corner and runs along its side, and one heading at
// the box stops exactly at the gap.
TEST_F(CastTest, CastsSeeTheBoxAsItIsNotItsSkin) {
    const Vector2 centre{2.f, -3.f}, half{0.6f, 0.2f};
    Box("Tree", centre, half * 2.f);
    Step();
    const float r = 0.35f;
    for (float gap : {0.002f, 0.004f, 0.008f, 0.012f, 0.02f}) {
        for (int axis = 0; axis < 2; ++axis) {
            for (float way : {1.f, -1.f}) {
                for (float side : {1.f, -1.f}) {
                    // Moving along `axis` in direction `way`, beside the face on `side` of the other
                    // axis; the start is before the corner, the end past it.
                    auto along = [axis](float a, float b) { return axis == 0 ? Vector2{a, b} : Vector2{b, a}; };
                    const float halfAlong = axis == 0 ? half.x : half.y, halfAcross = axis == 0 ? half.y : half.x;
                    const Vector2 start = centre + along(-way * (halfAlong + 0.1f), side * (halfAcross + r + gap));
                    const Vector2 dir = along(way, 0.f);
                    SCOPED_TRACE("gap " + std::to_string(gap) + " axis " + std::to_string(axis) + " way " +
                                 std::to_string(way) + " side " + std::to_string(side));
                    EXPECT_FALSE(Physics2D::CircleCast(start, r, dir, 0.3f, Mask("Collision")));
                    // The same circle turned towards the box meets it after exactly the gap.
                    const Vector2 beside = centre + along(0.f, side * (halfAcross + r + gap));
                    const Vector2 towards = along(0.f, -side);
                    RaycastHit2D hit = Physics2D::CircleCast(beside, r, towards, 0.3f, Mask("Collision"));
                    ASSERT_TRUE(hit);
                    EXPECT_NEAR(hit.distance, gap, 2e-5f);
                    EXPECT_NEAR(hit.normal.x, -towards.x, 1e-5f);
                    EXPECT_NEAR(hit.normal.y, -towards.y, 1e-5f);
                    // Coming at the corner on the diagonal, it stops where circle and corner touch.
                    const Vector2 corner = centre + along(-way * halfAlong, side * halfAcross);
                    const Vector2 out = (along(-way, side)).Normalized();
                    RaycastHit2D cornerHit =
                        Physics2D::CircleCast(corner + out * (r + gap), r, -out, 0.3f, Mask("Collision"));
                    ASSERT_TRUE(cornerHit);
                    EXPECT_NEAR(cornerHit.distance, gap, 2e-5f);
                    EXPECT_NEAR(cornerHit.point.x, corner.x, 1e-5f);
                    EXPECT_NEAR(cornerHit.point.y, corner.y, 1e-5f);
                }
            }
        }
    }
}

TEST_F(CastTest, CastsSeeCirclesAndTurnedBoxesAsTheyAre) {
    GameObject* rock = scenes.CreateGameObject("Rock");
    rock->SetLayer(L("Collision"));
    rock->Transform()->SetPosition({0, 5});
    rock->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    GameObject* crate = Box("Crate", {5, 0}, {1, 1});
    crate->Transform()->SetRotation(Quaternion::Euler(0, 0, 45));  // a corner points at the origin
    Step();
    for (float gap : {0.002f, 0.01f}) {
        SCOPED_TRACE(gap);
        RaycastHit2D rockHit = Physics2D::CircleCast({0, 5.f - 0.85f - gap}, 0.35f, {0, 1}, 1.f, Mask("Collision"));
        ASSERT_TRUE(rockHit);
        EXPECT_NEAR(rockHit.distance, gap, 2e-5f);
        EXPECT_NEAR(rockHit.point.y, 4.5f, 1e-5f);
        // Passing the rock just clear of it.
        EXPECT_FALSE(Physics2D::CircleCast({0.85f + gap, 4}, 0.35f, {0, 1}, 2.f, Mask("Collision")));

        const float cornerX = 5.f - std::sqrt(0.5f);
        RaycastHit2D crateHit =
            Physics2D::CircleCast({cornerX - 0.35f - gap, 0}, 0.35f, {1, 0}, 1.f, Mask("Collision"));
        ASSERT_TRUE(crateHit);
        EXPECT_NEAR(crateHit.distance, gap, 2e-5f);
        EXPECT_NEAR(crateHit.normal.x, -1.f, 1e-4f);
    }
}

TEST_F(CastTest, CastWithoutDirectionReportsWhatTheCircleOverlaps) {
    // Monster detection with a paused monster: a zero direction still sees the player nearby.
    GameObject* player = Mover("Player", {1, 0});
    player->SetTag("Player");
    Step();
    RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 2.f, Vector2::Zero(), 2.f, Mask("Unit"));
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit.collider->CompareTag("Player"));
    EXPECT_EQ(hit.fraction, 0.f);
    EXPECT_FALSE(Physics2D::CircleCast({-5, 0}, 2.f, Vector2::Zero(), 2.f, Mask("Unit")));
}

TEST_F(CastTest, CircleStartingInsideACircleColliderIsBlockedWhenMovingInward) {
    GameObject* rock = scenes.CreateGameObject("Rock");
    rock->SetLayer(L("Collision"));
    rock->Transform()->SetPosition({1, 0});
    rock->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    Step();
    RaycastHit2D in = Physics2D::CircleCast({0.2f, 0}, 0.5f, {1, 0}, 1.f, Mask("Collision"));
    ASSERT_TRUE(in);
    EXPECT_NEAR(in.normal.x, -1.f, 1e-3f);
    EXPECT_EQ(in.distance, 0.f);
    EXPECT_FALSE(Physics2D::CircleCast({0.2f, 0}, 0.5f, {-1, 0}, 1.f, Mask("Collision")));
}

TEST_F(CastTest, DisabledCollidersAreNotHit) {
    GameObject* wall = Box("Wall", {3.5f, 0}, {1, 10});
    Step();
    wall->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10.f, Mask("Collision")));
    wall->GetComponent<BoxCollider2D>()->SetEnabled(true);
    EXPECT_TRUE(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10.f, Mask("Collision")));
}

// Walls that never move cost the step nothing, but a wall whose own transform or any of its
// parents' changes is found at its new place from the next step on.
TEST_F(CastTest, StandingCollidersFollowChangesOfThemselvesAndTheirParents) {
    struct Case {
        const char* name;
        void (*change)(GameObject* wall, GameObject* parent, GameObject* other);
        Vector2 seenAt;  // where the wall's middle now is
        Vector2 size;    // its world size now
    };
    // The wall (1 x 1) sits at (3, 0) under a parent at the origin, under a grandparent.
    const Case cases[] = {
        {"own position",
         [](GameObject* w, GameObject*, GameObject*) {
             w->Transform()->SetLocalPosition({3, 4, 0});
         },
         {3, 4},
         {1, 1}},
        {"parent moved",
         [](GameObject*, GameObject* p, GameObject*) {
             p->Transform()->SetLocalPosition({0, -4, 0});
         },
         {3, -4},
         {1, 1}},
        {"parent turned",
         [](GameObject*, GameObject* p, GameObject*) { p->Transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90)); },
         {0, 3},
         {1, 1}},
        {"grandparent scaled",
         [](GameObject*, GameObject* p, GameObject*) {
             p->Transform()->Parent()->SetLocalScale({2, 2, 1});
         },
         {6, 0},
         {2, 2}},
        {"moved under another parent",
         [](GameObject* w, GameObject*, GameObject* o) { w->Transform()->SetParent(o->Transform(), false); },
         {3, 5},
         {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* grandparent = scenes.CreateGameObject("Grandparent");
        GameObject* parent = scenes.CreateGameObject("Parent", grandparent->Transform());
        GameObject* other = scenes.CreateGameObject("Other");
        other->Transform()->SetPosition({0, 5});
        GameObject* wall = Box("Wall", {0, 0}, {1, 1});
        wall->Transform()->SetParent(parent->Transform(), false);
        wall->Transform()->SetLocalPosition({3, 0, 0});
        for (int i = 0; i < 3; ++i) Step();  // long settled
        ASSERT_TRUE(Physics2D::CircleCast({3, -2}, 0.25f, {0, 1}, 1.8f, Mask("Collision")));
        c.change(wall, parent, other);
        Step();
        EXPECT_FALSE(Physics2D::CircleCast({3, -2}, 0.25f, {0, 1}, 1.4f, Mask("Collision")))
            << "still at the old place";
        // A circle dropped onto the wall from above meets its top face.
        const Vector2 above = c.seenAt + Vector2(0, c.size.y * .5f + 1.f);
        RaycastHit2D hit = Physics2D::CircleCast(above, 0.25f, {0, -1}, 2.f, Mask("Collision"));
        EXPECT_TRUE(hit) << "not at the new place";
        if (hit) {
            EXPECT_NEAR(hit.point.y, c.seenAt.y + c.size.y * .5f, 1e-4f);
        }
        scenes.DestroyImmediate(grandparent);
        scenes.DestroyImmediate(other);
    }
}

using OverlapTest = PhysicsFixture;

TEST_F(OverlapTest, OverlapBoxFillsAtMostTheBufferInCreationOrder) {
    for (int i = 0; i < 8; ++i) Mover("M" + std::to_string(i), {i * 0.3f, 0}, {0.2f, 0.2f}, "Monster");
    Step();
    std::array<Collider2D*, 5> small{};
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({1, 0}, {10, 10}, 0, Mask("Monster"), small), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(small[static_cast<size_t>(i)]->GameObject()->Name(), "M" + std::to_string(i));
    std::array<Collider2D*, 50> big{};
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({1, 0}, {10, 10}, 0, Mask("Monster"), big), 8);
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({1, 0}, {10, 10}, 0, Mask("Unit"), big), 0);
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({1, 0}, {10, 10}, 0, Mask("Monster"), std::span<Collider2D*>()), 0);
}

TEST_F(OverlapTest, OverlapTestsShapesNotTheirFattenedBoxes) {
    Mover("M", {0, 0}, {1, 1}, "Monster");  // spans -0.5..0.5
    Step();
    std::array<Collider2D*, 4> out{};
    struct Case {
        const char* name;
        Vector2 center, size;
        float angle;
        int expected;
    } cases[] = {
        {"overlapping", {0.9f, 0}, {1, 1}, 0, 1},
        {"gap of 5 cm", {1.05f, 0}, {1, 1}, 0, 0},
        {"diagonal neighbour", {1.1f, 1.1f}, {1, 1}, 0, 0},
        {"flat bar reaches in", {1.0f, 0}, {1.2f, 0.2f}, 0, 1},
        {"same bar turned upright stays out", {1.0f, 0}, {1.2f, 0.2f}, 90, 0},
        {"turned box corner", {1.1f, 0}, {1, 1}, 45, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Physics2D::OverlapBoxNonAlloc(c.center, c.size, c.angle, Mask("Monster"), out), c.expected);
    }
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({1.2f, 0}, 0.75f, Mask("Monster"), out), 1);
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({1.2f, 0}, 0.6f, Mask("Monster"), out), 0);
}

TEST(ColliderBoundsTest, BoundsFollowTransformScaleOffsetAndTurn) {
    World world;
    SceneManager& scenes = world.Scenes();
    GameObject* area = scenes.CreateGameObject("SpawnArea");
    area->Transform()->SetPosition({10, 5});
    area->Transform()->SetLocalScale({2, 1, 1});
    auto* box = area->AddComponent<BoxCollider2D>();
    box->SetSize({3, 4});
    box->SetOffset({1, 0});
    Bounds b = box->Bounds();
    EXPECT_NEAR(b.center.x, 12.f, 1e-4f);
    EXPECT_NEAR(b.center.y, 5.f, 1e-4f);
    EXPECT_NEAR(b.size.x, 6.f, 1e-4f);
    EXPECT_NEAR(b.size.y, 4.f, 1e-4f);
    area->Transform()->SetLocalScale({1, 1, 1});
    area->Transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    b = box->Bounds();
    EXPECT_NEAR(b.center.x, 10.f, 1e-4f);
    EXPECT_NEAR(b.center.y, 6.f, 1e-4f);
    EXPECT_NEAR(b.size.x, 4.f, 1e-4f);
    EXPECT_NEAR(b.size.y, 3.f, 1e-4f);
}

}  // namespace
}  // namespace PhysicsTest

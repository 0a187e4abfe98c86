#include <array>
#include <cmath>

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
        // Box2D keeps a skin of about a centimetre around polygons.
        EXPECT_NEAR(hit.distance, c.expectedDistance, 0.03f);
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

// A body that ended its last move against a wall (gap well under the skin).
TEST_F(CastTest, StartingAgainstAWallBlocksOnlyMotionIntoIt) {
    Box("Wall", {1.5f, 0}, {1, 10});  // face at x = 1
    Step();
    const Vector2 origin{0.505f, 0};  // radius 0.5: 5 mm from the face
    const StartTouchCase cases[] = {
        {"into the wall", {1, 0}, true},
        {"away from the wall", {-1, 0}, false},
        {"along the wall", {0, 1}, false},
        {"along and slightly away", Vector2(-0.05f, 1).Normalized(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit = Physics2D::CircleCast(origin, 0.5f, c.direction, 0.1f, Mask("Collision"));
        EXPECT_EQ(static_cast<bool>(hit), c.blocked);
        if (hit) {
            EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);
            EXPECT_NEAR(hit.distance, 0.f, 1e-3f);
        }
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

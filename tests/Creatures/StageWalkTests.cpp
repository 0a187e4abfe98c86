// The player walking the shipped first stage at random for two game minutes: whatever the
// stick does, the body never ends a step inside a solid collider, and it stands still only
// where both parts of its step run into one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Support/FirstStage.h"

namespace {

using namespace Engine;

// A solid collider's shape where it stands this frame.
struct Solid {
    const Collider2D* collider;
    ColliderShape shape;
    Vector2 middle;
    Quaternion turn;

    explicit Solid(const Collider2D& c) : collider(&c), shape(c.Shape()) {
        const Engine::Transform* t = c.Transform();
        turn = t->Rotation();
        middle = Vector2(t->Position()) + Vector2(turn * Vector3(shape.center));
    }
    // How far a point is from the shape; 0 inside it.
    float Distance(Vector2 point) const {
        const Vector2 local = turn.zDegrees == 0.f ? point - middle : Vector2(turn.Inverse() * Vector3(point - middle));
        if (shape.isCircle) return std::max(0.f, local.Magnitude() - shape.radius);
        const Vector2 closest{Mathf::Clamp(local.x, -shape.halfExtents.x, shape.halfExtents.x),
                              Mathf::Clamp(local.y, -shape.halfExtents.y, shape.halfExtents.y)};
        return (local - closest).Magnitude();
    }
    // The closest a point moving from `from` by `move` comes to the shape. The distance to a
    // convex shape along a straight line has one low point, so a ternary search finds it.
    float ClosestAlong(Vector2 from, Vector2 move) const {
        float lo = 0.f, hi = 1.f;
        for (int i = 0; i < 40; ++i) {
            const float a = lo + (hi - lo) / 3.f, b = hi - (hi - lo) / 3.f;
            if (Distance(from + move * a) <= Distance(from + move * b))
                hi = b;
            else
                lo = a;
        }
        return std::min({Distance(from), Distance(from + move), Distance(from + move * lo)});
    }
};

TEST(StageWalk, RandomWalkingNeverEndsAStepInsideASolidCollider) {
    TestSupport::FirstStage stage(7);
    ASSERT_TRUE(stage.Ready()) << ::testing::PrintToString(stage.errors);
    const int collision = Layers::NameToLayer("Collision");
    const auto* box = stage.player->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);

    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    const float freeStep = stage.player->PlayerStatsModule->MovementSpeed() * Time::FixedDeltaTime();
    double nextTurn = 0.0;
    int frames = 0, heldBack = 0;
    std::vector<Ref<Collider2D>> colliders;
    Vector2 last = stage.player->Transform()->Position();
    while (Time::Now() < 120.0) {
        if (Time::Now() >= nextTurn) {
            // Mostly the eight stick directions a thumb holds against walls and corners, some
            // free angles, now and then a release.
            const float pick = unit(rng);
            float angle = unit(rng) * 2.f * Mathf::PI;
            if (pick < 0.6f) angle = std::floor(angle / (Mathf::PI / 4.f)) * (Mathf::PI / 4.f);
            const Vector2 stick = pick < 0.9f ? Vector2{std::cos(angle), std::sin(angle)} : Vector2{};
            stage.joystick->SetScriptedDirection(stick);
            nextTurn = Time::Now() + 0.3 + 1.7 * unit(rng);
        }
        stage.Frame();
        ++frames;

        const Vector2 feet = stage.player->Transform()->Position();
        const ColliderShape shape = box->Shape();
        const Vector2 centre = feet + shape.center;
        const float radius = shape.halfExtents.y;
        // Buildings opened on the way bring their walls: the list is looked for anew twice a
        // second, the shapes read every frame.
        if (frames % 30 == 1) {
            colliders.clear();
            for (Collider2D* c : stage.scenes->FindObjectsOfType<Collider2D>(true))
                if (!c->IsTrigger() && c->GameObject()->Layer() == collision) colliders.emplace_back(c);
        }
        std::vector<Solid> solid;
        for (const Ref<Collider2D>& c : colliders)
            if (c && c->IsActiveAndEnabled()) solid.emplace_back(*c);
        for (const Solid& c : solid) {
            const float depth = radius - c.Distance(centre);
            ASSERT_LT(depth, 1e-4f) << "at " << Time::Now() << " s the player at (" << feet.x << ", " << feet.y
                                    << ") is " << depth << " inside " << c.collider->GameObject()->Name();
        }

        const Vector2 stick = stage.joystick->Direction();
        const bool pushed = stage.loop->FixedStepsLastFrame() > 0 && stick != Vector2::Zero();
        // Held still by the stick's step on both axes: each part that would move must run into
        // a collider on its way (touching counts), or the body is stuck where it could slide.
        if (pushed && stage.loop->FixedStepsLastFrame() == 1 && feet == last) {
            const float step = stage.player->PlayerStatsModule->MovementSpeed() * Time::FixedDeltaTime() *
                               (stage.player->MovementModule()->IsSlowed() ? 0.2f : 1.f);
            const Vector2 d = stick.Normalized() * step;
            for (const Vector2 part : {Vector2{d.x, 0.f}, Vector2{0.f, d.y}}) {
                if (part.Magnitude() < 1e-4f) continue;  // a stick a hair off an axis: lost in rounding
                float closest = 1e9f;
                for (const Solid& c : solid) closest = std::min(closest, c.ClosestAlong(centre, part));
                EXPECT_LE(closest, radius + 1e-4f)
                    << "at " << Time::Now() << " s the player at (" << feet.x << ", " << feet.y << ") could move by ("
                    << part.x << ", " << part.y << ") but stands";
            }
        }
        if (pushed && !stage.player->MovementModule()->IsSlowed() && Vector2::Distance(feet, last) < freeStep * 0.99f)
            ++heldBack;
        last = feet;
    }
    // The walk spends a good part of its time against walls, trees and buildings, or it would
    // prove little.
    EXPECT_GT(heldBack, frames / 10) << heldBack << " of " << frames << " frames";
}

}  // namespace

// The player walking the shipped first stage at random for two game minutes: whatever the
// stick does, the body never ends a step inside a solid collider.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Support/FirstStage.h"

namespace {

using namespace Engine;

// How deep a circle sits in a collider, by the collider's own shape; 0 or less when clear.
float Depth(Vector2 centre, float radius, const Collider2D& c) {
    const ColliderShape s = c.Shape();
    const Engine::Transform* t = c.Transform();
    const Quaternion q = t->Rotation();
    const Vector2 middle = Vector2(t->Position()) + Vector2(q * Vector3(s.center));
    const Vector2 local = Vector2(q.Inverse() * Vector3(centre - middle));
    if (s.isCircle) return radius + s.radius - local.Magnitude();
    const Vector2 closest{Mathf::Clamp(local.x, -s.halfExtents.x, s.halfExtents.x),
                          Mathf::Clamp(local.y, -s.halfExtents.y, s.halfExtents.y)};
    return radius - (local - closest).Magnitude();
}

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
        for (Collider2D* c : stage.scenes->FindObjectsOfType<Collider2D>()) {
            if (c->IsTrigger() || c->GameObject()->Layer() != collision || !c->IsActiveAndEnabled()) continue;
            const float depth = Depth(centre, radius, *c);
            ASSERT_LT(depth, 1e-4f) << "at " << Time::Now() << " s the player at (" << feet.x << ", " << feet.y
                                    << ") is " << depth << " inside " << c->GameObject()->Name();
        }
        if (stage.loop->FixedStepsLastFrame() > 0 && stage.joystick->Direction() != Vector2::Zero() &&
            !stage.player->MovementModule()->IsSlowed() && Vector2::Distance(feet, last) < freeStep * 0.99f)
            ++heldBack;
        last = feet;
    }
    // The walk spends a good part of its time against walls, trees and buildings, or it would
    // prove little.
    EXPECT_GT(heldBack, frames / 10) << heldBack << " of " << frames << " frames";
}

}  // namespace

// The shipped grounds hold their monsters: with a ground bought and its gate open, a monster
// chased towards the gate or any side of the fence for minutes never gets past the fence (the
// gate's barrier stops monsters, not the player), and one that is past it all the same is put
// back inside on the next refill, so the ground refills only by kills.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Buildings/Unlock/HuntingZoneUnlockZoneModule.h"
#include "Creatures/Monster.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneController.h"
#include "Support/FirstStage.h"

namespace {

using namespace Engine;

// Where the fence stands: the box around every solid rail of the ground's "Fence".
Bounds FenceBounds(const HuntingZone& zone) {
    Transform* fence = zone.Transform()->Find("Fence");
    EXPECT_NE(fence, nullptr);
    Vector3 lo{1e9f, 1e9f, 0}, hi{-1e9f, -1e9f, 0};
    for (BoxCollider2D* rail : fence->GameObject()->GetComponentsInChildren<BoxCollider2D>(true)) {
        const Bounds b = rail->Bounds();
        lo = {std::min(lo.x, b.Min().x), std::min(lo.y, b.Min().y), 0};
        hi = {std::max(hi.x, b.Max().x), std::max(hi.y, b.Max().y), 0};
    }
    return {(lo + hi) * .5f, hi - lo};
}

class HuntingGroundFence : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.Ready()) << (stage.errors.empty() ? "" : stage.errors.front());
        controller = stage.scenes->FindObjectOfType<HuntingZoneController>();
        ASSERT_NE(controller, nullptr);
        // A stand-in for the player that the test leads around; the player itself stays in the
        // village, so no weapon thins the ground.
        chaser = stage.scenes->CreateGameObject("Chaser");
        chaser->SetTag("Player");
        chaser->SetLayer(Layers::NameToLayer("Unit"));
        chaserBody = chaser->AddComponent<Rigidbody2D>();
        chaserBody->SetBodyType(ERigidbodyType2D::Kinematic);
        chaser->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        chaserBody->SetPosition({-40.f, -40.f});
    }

    HuntingZone* OpenGround(const std::string& key) {
        const auto found = controller->HuntingZones().find(key);
        if (found == controller->HuntingZones().end() || !found->second) return nullptr;
        HuntingZone* zone = found->second.Get();
        zone->UnlockZoneModule()->SetCurrentState(EActiveStatus::Active);
        for (int i = 0; i < 5 * 60; ++i) stage.Frame();  // the barrier's removal plays out
        return zone;
    }

    TestSupport::FirstStage stage;
    HuntingZoneController* controller = nullptr;
    GameObject* chaser = nullptr;
    Rigidbody2D* chaserBody = nullptr;
};

// A monster is set just inside the gate or a side of the fence, and the chaser keeps a step
// behind it on the ground's side for three game minutes: it runs at the fence time and again.
TEST_F(HuntingGroundFence, AMonsterChasedAtTheOpenGateOrAlongAnySideNeverLeavesTheGround) {
    struct Case {
        const char* ground;
        const char* where;
        Vector2 outward;  // from the ground towards the gate or side; zero: the gate
    };
    const Case cases[] = {
        {"HuntingZone_B", "the open gate", {0, 0}}, {"HuntingZone_B", "the north side", {0, 1}},
        {"HuntingZone_B", "the south side", {0, -1}}, {"HuntingZone_B", "the east side", {1, 0}},
        {"HuntingZone_B", "the west side", {-1, 0}}, {"HuntingZone_A", "the open gate", {0, 0}},
        {"HuntingZone_C", "the open gate", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ground) + " at " + c.where);
        HuntingZone* zone = OpenGround(c.ground);
        ASSERT_NE(zone, nullptr);
        GameObject* barrier = zone->UnlockZoneModule()->lockObject.Get();
        ASSERT_TRUE(barrier && !barrier->ActiveSelf()) << "the gate stands open";
        const Bounds fence = FenceBounds(*zone);
        const Vector3 centre = fence.center;

        // The spot a step inside the gate or the middle of the side, and the way out from it.
        Vector2 spot, outward = c.outward;
        if (outward == Vector2::Zero()) {
            const Vector3 gate = barrier->Transform()->Position();
            const Vector2 off{gate.x - centre.x, gate.y - centre.y};
            outward = std::fabs(off.x) > std::fabs(off.y) ? Vector2{off.x > 0 ? 1.f : -1.f, 0}
                                                          : Vector2{0, off.y > 0 ? 1.f : -1.f};
            spot = Vector2{gate.x, gate.y} - outward * 0.7f;
        } else {
            const Vector3 e = fence.Extents();
            spot = Vector2{centre.x + outward.x * (e.x - 0.9f), centre.y + outward.y * (e.y - 0.9f)};
        }
        ASSERT_FALSE(zone->CurrentSpawnedMonsters().empty());
        auto* hunted = dynamic_cast<Monster*>(zone->CurrentSpawnedMonsters().front().Get());
        ASSERT_NE(hunted, nullptr);
        hunted->GetComponent<Rigidbody2D>()->SetPosition(spot);

        const int strays = zone->StraysBroughtBack();
        int fleeingFrames = 0;
        bool escaped = false;
        for (int frame = 0; frame < 180 * 60 && !escaped; ++frame) {
            const Vector2 at(hunted->Transform()->Position());
            chaserBody->SetPosition(at - outward * 1.2f);
            stage.Frame();
            if (hunted->MovementModule()->IsFleeing()) ++fleeingFrames;
            for (const auto& m : zone->CurrentSpawnedMonsters()) {
                const Vector3 p = m->Transform()->Position();
                if (fence.Contains(p)) continue;
                ADD_FAILURE() << "a monster at (" << p.x << ", " << p.y << ") after " << frame << " frames";
                escaped = true;
            }
        }
        EXPECT_EQ(zone->StraysBroughtBack(), strays) << "none had to be brought back";
        EXPECT_GT(fleeingFrames, 60 * 60) << "it ran from the chaser for a good minute of the three";
        chaserBody->SetPosition({-40.f, -40.f});
    }
}

// One past the fence (a bad spawn, a move from before the gate kept its barrier) is back at a
// spawn point in the next frame; the ground does not count it twice or lose it.
TEST_F(HuntingGroundFence, AMonsterOutsideItsGroundIsBroughtBackOnTheNextFrame) {
    HuntingZone* zone = OpenGround("HuntingZone_B");
    ASSERT_NE(zone, nullptr);
    const Bounds fence = FenceBounds(*zone);
    const size_t count = zone->CurrentSpawnedMonsters().size();
    auto* stray = dynamic_cast<Monster*>(zone->CurrentSpawnedMonsters().back().Get());
    ASSERT_NE(stray, nullptr);

    struct Case {
        const char* where;
        Vector2 at;
    };
    const Vector3 c = fence.center, e = fence.Extents();
    const Case cases[] = {
        {"far off in the village", {c.x - 18.f, c.y - 16.f}},
        {"just past the south rail", {c.x, c.y - e.y - 0.6f}},
        {"just past the east rail", {c.x + e.x + 0.6f, c.y}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.where);
        const int before = zone->StraysBroughtBack();
        stray->GetComponent<Rigidbody2D>()->SetPosition(k.at);
        stage.Frame();
        EXPECT_TRUE(fence.Contains(stray->Transform()->Position()));
        EXPECT_EQ(zone->StraysBroughtBack(), before + 1);
        EXPECT_TRUE(stray->GameObject()->ActiveInHierarchy());
        EXPECT_EQ(zone->CurrentSpawnedMonsters().size(), count);
    }
    // Standing against the fence inside is no stray.
    stray->GetComponent<Rigidbody2D>()->SetPosition({c.x, c.y - e.y + 0.15f});
    stage.Frame();
    EXPECT_EQ(zone->StraysBroughtBack(), 3);
}

}  // namespace

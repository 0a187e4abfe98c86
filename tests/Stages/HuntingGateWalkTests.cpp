// Every hunting ground's gate on both stages, walked through with the joystick as a player
// would: held straight at the opening from a spread of heights and angles, from inside the
// ground (and from the village into it), the player is through within a few seconds every
// time; a body that catches a gate post's corner glances off it instead of stopping dead, and
// the ground's fruit sign marks the opening itself, so walking at the sign walks through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Buildings/Unlock/HuntingZoneUnlockZoneModule.h"
#include "Creatures/Monster.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneController.h"
#include "Support/FirstStage.h"

namespace {

using namespace Engine;

// One gate: the middle of its opening on the fence line, the way out, the opening's half width
// between the rails' ends, and the fruit sign's place.
struct Gate {
    Vector2 centre, outward, across;
    float halfWidth = 0.f;
    Vector2 sign;
};

Gate GateOf(const HuntingZone& zone) {
    Gate gate;
    const GameObject* barrier = zone.UnlockZoneModule()->lockObject.Get();
    const Vector3 at = barrier->Transform()->Position(), middle = zone.Transform()->Position();
    const Vector2 off{at.x - middle.x, at.y - middle.y};
    gate.outward =
        std::fabs(off.x) > std::fabs(off.y) ? Vector2{off.x > 0 ? 1.f : -1.f, 0} : Vector2{0, off.y > 0 ? 1.f : -1.f};
    gate.across = {std::fabs(gate.outward.y), std::fabs(gate.outward.x)};
    // The rails on the gate's line, as intervals across it; the opening is the gap around the
    // barrier's middle.
    const float line = Vector2::Dot({at.x, at.y}, gate.outward), mid = Vector2::Dot({at.x, at.y}, gate.across);
    float lo = -std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::max();
    for (BoxCollider2D* rail :
         zone.Transform()->Find("Fence")->GameObject()->GetComponentsInChildren<BoxCollider2D>(true)) {
        const Bounds b = rail->Bounds();
        const float n0 = std::min(Vector2::Dot(b.Min(), gate.outward), Vector2::Dot(b.Max(), gate.outward));
        const float n1 = std::max(Vector2::Dot(b.Min(), gate.outward), Vector2::Dot(b.Max(), gate.outward));
        if (line < n0 - 1e-3f || line > n1 + 1e-3f) continue;
        const float a0 = Vector2::Dot(b.Min(), gate.across), a1 = Vector2::Dot(b.Max(), gate.across);
        if (a1 <= mid) lo = std::max(lo, a1);
        if (a0 >= mid) hi = std::min(hi, a0);
    }
    gate.halfWidth = (hi - lo) / 2.f;
    gate.centre = gate.outward * line + gate.across * ((lo + hi) / 2.f);
    const Vector3 sign = zone.Transform()->Find("Sign")->Position();
    gate.sign = {sign.x, sign.y};
    return gate;
}

class HuntingGateWalk : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.Ready()) << (stage.errors.empty() ? "" : stage.errors.front());
        controller = stage.scenes->FindObjectOfType<HuntingZoneController>();
        ASSERT_NE(controller, nullptr);
        body = stage.player->GetComponent<Rigidbody2D>();
        box = stage.player->GetComponent<BoxCollider2D>();
        ASSERT_TRUE(body && box);
    }

    // The ground bought and its gate open, with no monster left to slow the player's walk.
    HuntingZone* OpenGround(const std::string& key) {
        const auto found = controller->HuntingZones().find(key);
        if (found == controller->HuntingZones().end() || !found->second) return nullptr;
        HuntingZone* zone = found->second.Get();
        zone->UnlockZoneModule()->SetCurrentState(EActiveStatus::Active);
        zone->huntingZoneCustomSetting._monsterSpawnCount = 0;
        while (!zone->CurrentSpawnedMonsters().empty())
            if (auto* monster = dynamic_cast<Monster*>(zone->CurrentSpawnedMonsters().front().Get()))
                while (monster->TakeDamage(100000)) {
                }
        for (int i = 0; i < 5 * 60; ++i) stage.Frame();  // the barrier's removal plays out
        return zone;
    }

    // The player's body (its box's middle) set at `at`, the joystick held along `direction`;
    // the seconds until the body is `past` beyond the fence line the way it walks, or a
    // negative number when it is not there within `limit`.
    float WalkThrough(const Gate& gate, Vector2 at, Vector2 direction, float sideOut, float limit) {
        const Vector2 offset = box->Offset();
        body->SetPosition(at - offset);
        stage.Frame();
        stage.joystick->SetScriptedDirection(direction);
        const float line = Vector2::Dot(gate.centre, gate.outward);
        float took = -1.f;
        for (int frame = 1; frame <= static_cast<int>(limit * 60.f); ++frame) {
            stage.Frame();
            const Vector2 now = Vector2(stage.player->Transform()->Position()) + offset;
            if ((Vector2::Dot(now, gate.outward) - line) * sideOut > 0.9f) {
                took = static_cast<float>(frame) / 60.f;
                break;
            }
        }
        stage.joystick->ClearScriptedDirection();
        return took;
    }

    TestSupport::FirstStage stage{1, {}, GetParam()};
    HuntingZoneController* controller = nullptr;
    Rigidbody2D* body = nullptr;
    BoxCollider2D* box = nullptr;
};

TEST_P(HuntingGateWalk, HeldStraightAtTheOpeningThePlayerIsThroughWithinAFewSeconds) {
    constexpr float Limit = 3.f;
    for (const char* key : {"HuntingZone_A", "HuntingZone_B", "HuntingZone_C"}) {
        SCOPED_TRACE(key);
        HuntingZone* zone = OpenGround(key);
        ASSERT_NE(zone, nullptr);
        const Gate gate = GateOf(*zone);
        // Room for the player's body (0.7) with a good stride to spare on each side.
        EXPECT_GE(gate.halfWidth * 2.f, 2.4f) << "the opening is " << gate.halfWidth * 2.f << " wide";
        // The sign stands in the opening, so walking at it walks through.
        EXPECT_LE(std::fabs(Vector2::Dot(gate.sign - gate.centre, gate.across)), gate.halfWidth * 0.5f)
            << "the fruit sign is beside the opening, at (" << gate.sign.x << ", " << gate.sign.y << ")";

        int walks = 0;
        std::vector<std::string> stuck;
        const auto walk = [&](const char* way, Vector2 from, Vector2 aim, float sideOut) {
            const Vector2 direction = (aim - from).Normalized();
            const float took = WalkThrough(gate, from, direction, sideOut, Limit);
            ++walks;
            if (took < 0.f)
                stuck.push_back(std::string(way) + " from (" + std::to_string(from.x) + ", " + std::to_string(from.y) +
                                ") towards (" + std::to_string(aim.x) + ", " + std::to_string(aim.y) + ") is at (" +
                                std::to_string(stage.player->Transform()->Position().x) + ", " +
                                std::to_string(stage.player->Transform()->Position().y) + ")");
        };
        // Out of the ground: from near the fence and from farther in, level with the opening's
        // middle and with either end of it, aimed at points across the opening, the far ones
        // grazing the posts.
        for (float depth : {1.0f, 2.5f})
            for (float level : {-0.9f, 0.f, 0.9f})
                for (float aim : {-0.85f, -0.45f, 0.f, 0.45f, 0.85f}) {
                    const Vector2 from = gate.centre - gate.outward * depth + gate.across * (level * gate.halfWidth);
                    walk("out", from, gate.centre + gate.across * (aim * gate.halfWidth), 1.f);
                }
        // Straight out, level with the sign.
        const float signLevel = Vector2::Dot(gate.sign - gate.centre, gate.across);
        const Vector2 fromSign = gate.centre - gate.outward * 1.5f + gate.across * signLevel;
        walk("out at the sign", fromSign, fromSign + gate.outward * 3.f, 1.f);
        // In from the village, at the opening's middle and grazing either post.
        for (float aim : {-0.85f, 0.f, 0.85f}) {
            const Vector2 from = gate.centre + gate.outward * 1.6f;
            walk("in", from, gate.centre + gate.across * (aim * gate.halfWidth), -1.f);
        }
        EXPECT_TRUE(stuck.empty()) << stuck.size() << " of " << walks << " walks stuck for " << Limit
                                   << " s; the first: " << stuck.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, HuntingGateWalk, ::testing::Values("stage1", "stage2"));

}  // namespace

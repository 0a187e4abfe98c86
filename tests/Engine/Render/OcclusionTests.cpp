/*
 * Checks that an occluder's sprites turn partly transparent while they hide the player and recover
 * afterwards. The fixture builds a tree, a player and an OcclusionFader in a real World, and the
 * tests move the player, run the game loop for some frames and read each sprite's Fade. Nothing
 * changes between moving the player and running frames, so a StandAt needs a Run before its effect
 * can be checked.
 */
#include <gtest/gtest.h>

#include "../UI/FakeDrawContext.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/CameraView.h"
#include "Engine/Render/Occluder.h"
#include "Engine/Render/SpriteRenderer.h"

using namespace Engine;

namespace {

// A tree standing at the origin (its crown two units wide and tall above its foot, a shadow
// on the ground) and the player, a 1 x 1.3 sprite above its foot, tagged as the one to keep
// in sight.
class OcclusionTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* treeObject = scenes.CreateGameObject("Tree");
        tree = treeObject->AddComponent<Occluder>();
        crown = Piece(treeObject, {0.f, 1.f}, {2.f, 2.f}, "Default");
        shadow = Piece(treeObject, {0.f, 0.f}, {1.5f, .5f}, "Ground");
        player = scenes.CreateGameObject("Player");
        player->SetTag("Player");
        body = Piece(player, {0.f, .65f}, {1.f, 1.3f}, "Default");
        scenes.CreateGameObject("SeeThrough")->AddComponent<OcclusionFader>();
    }
    SpriteRenderer* Piece(GameObject* parent, Vector2 at, Vector2 size, const char* layer) {
        GameObject* go = scenes.CreateGameObject("Piece", parent->Transform());
        go->Transform()->SetLocalPosition({at.x, at.y, 0.f});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite("crown");
        sr->SetSize(size);
        sr->SetSortingLayerName(layer);
        return sr;
    }
    void StandAt(Vector2 foot) { player->Transform()->SetPosition({foot.x, foot.y, 0.f}); }
    void Run(float seconds) {
        // Adding .5 rounds to the nearest frame, so a product that falls just under a whole number
        // does not lose one: .1 seconds gives 6 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.f + .5f); ++i) loop.RunFrame(1.f / 60.f);
    }

    World world;
    // These references are initialised in declaration order, so world must stay declared above
    // them.
    SceneManager& scenes = world.Scenes();
    GameLoop& loop = world.Loop();
    Occluder* tree = nullptr;
    SpriteRenderer *crown = nullptr, *shadow = nullptr, *body = nullptr;
    GameObject* player = nullptr;
};

TEST_F(OcclusionTest, ATreeFadesOnlyWhileItStandsInFrontOfThePlayer) {
    struct Case {
        const char* where;
        Vector2 foot;
        bool fades;
    };
    // The crown covers x from -1 to 1 and y from 0 to 2; the body spans .5 either side of the foot
    // and 1.3 above it. At x = 1.45 its left edge is .95, an overlap of only .05, which is too
    // little to fade. At y = -.4 they overlap well, but the player is in front.
    const Case cases[] = {
        {"right behind the trunk", {0.f, .5f}, true},
        {"behind the crown, off to one side", {.9f, 1.2f}, true},
        {"in front of the tree", {0.f, -.4f}, false},
        {"beside it, clear of the crown", {1.8f, .5f}, false},
        {"behind it, only brushing the crown's edge", {1.45f, .5f}, false},
        {"far behind, above the crown", {0.f, 2.4f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        StandAt(c.foot);
        Run(.5f);
        EXPECT_NEAR(crown->Fade(), c.fades ? .4f : 1.f, 1e-4f);
        EXPECT_FLOAT_EQ(shadow->Fade(), 1.f) << "the shadow on the ground never hides anybody";
        EXPECT_FLOAT_EQ(body->Fade(), 1.f) << "the player itself stays whole";
        // Standing clear between cases lets each one start from a whole crown.
        StandAt({5.f, 5.f});
        Run(.5f);
        EXPECT_FLOAT_EQ(crown->Fade(), 1.f) << "back once the player is clear";
    }
}

TEST_F(OcclusionTest, TheFadeIsSmoothBothWaysAndDrawsTheCrownSeeThrough) {
    StandAt({0.f, .5f});
    Run(1.f / 60.f);
    EXPECT_LT(crown->Fade(), 1.f);
    EXPECT_GT(crown->Fade(), .9f) << "a step, not a jump";
    // Seven frames have now passed and the fade must still be under way; twelve more must finish
    // it.
    Run(.1f);
    const float halfway = crown->Fade();
    EXPECT_GT(halfway, .4f);
    EXPECT_LT(halfway, .9f);
    Run(.2f);
    EXPECT_NEAR(crown->Fade(), .4f, 1e-4f);

    FakeDrawContext ctx;
    CameraView view;
    crown->DrawWorld(view, ctx);
    // The size is asserted first because the next line indexes the call.
    ASSERT_EQ(ctx.calls.size(), 1u);
    EXPECT_NEAR(ctx.calls[0].color.a, .4f, 1e-4f) << "drawn at the faded opacity";

    StandAt({0.f, -1.f});  // steps out in front
    Run(1.f / 60.f);
    EXPECT_GT(crown->Fade(), .4f);
    EXPECT_LT(crown->Fade(), .5f);
    Run(.3f);
    EXPECT_FLOAT_EQ(crown->Fade(), 1.f);
}

TEST_F(OcclusionTest, AnOccluderSwitchedOffComesBackWhole) {
    StandAt({0.f, .5f});
    Run(.5f);
    ASSERT_LT(crown->Fade(), 1.f);
    tree->SetEnabled(false);
    // No frame has run since the switch, so disabling must restore the crown at once. The player
    // is still behind it during the next Run, which would fade it again if the occluder were still
    // considered.
    EXPECT_FLOAT_EQ(crown->Fade(), 1.f);
    Run(.2f);
    EXPECT_FLOAT_EQ(crown->Fade(), 1.f) << "and is left alone while off";
}

}  // namespace

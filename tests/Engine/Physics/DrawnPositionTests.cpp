#include <cmath>
#include <functional>
#include <vector>

#include "Engine/Physics/DrawnPosition.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/WorldBar.h"
#include "Engine/Render/WorldText.h"
#include "Engine/UI/FakeDrawContext.h"
#include "PhysicsFixture.h"

namespace PhysicsTest {
namespace {

// Walks its body at a steady velocity, one MovePosition per fixed step, as creatures do.
class Walker : public Component {
public:
    Vector2 velocity{3.f, 0.f};
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody2D>();
        body->MovePosition(body->Position() + velocity * Time::FixedDeltaTime());
    }
};

class DrawnPositionTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        walker = Mover("Walker", {0, 0});
        walker->AddComponent<Walker>();
        sprite = scenes.CreateGameObject("Sprite", walker->Transform());
        sprite->Transform()->SetLocalPosition({0.f, 0.5f, 0.f});
    }
    void Frame() { loop.RunFrame(1.f / 60.f); }
    float Drawn(const GameObject* go) const { return DrawnPosition(go->Transform()).x; }
    float Stepped(const GameObject* go) const { return go->Transform()->Position().x; }

    GameObject* walker = nullptr;
    GameObject* sprite = nullptr;
};

// At 60 frames a second over 50 steps a second one frame in six has no step: the stepped
// position stands still in it, the drawn one keeps its pace.
TEST_F(DrawnPositionTest, AtSixtyFramesABodyIsDrawnAdvancingEvenlyThoughItsStepsAreNot) {
    for (int i = 0; i < 3; ++i) Frame();  // under way
    float drawn = Drawn(walker), stepped = Stepped(walker);
    int standing = 0, frames = 0;
    const float perFrame = 3.f / 60.f;
    for (int i = 0; i < 120; ++i) {
        Frame();
        ++frames;
        const float d = Drawn(walker), s = Stepped(walker);
        EXPECT_NEAR(d - drawn, perFrame, perFrame * 0.02f) << "frame " << i;
        // Drawn between the last two steps: never ahead of the body, never a step behind.
        EXPECT_LE(d, s + 1e-5f);
        EXPECT_GE(d, s - 3.f * Time::FixedDeltaTime() - 1e-5f);
        if (s == stepped) ++standing;
        // Everything under the body is drawn with it; the game still sees the stepped places.
        EXPECT_FLOAT_EQ(Drawn(sprite), d);
        EXPECT_FLOAT_EQ(DrawnPosition(sprite->Transform()).y, 0.5f);
        EXPECT_FLOAT_EQ(Stepped(sprite), s);
        drawn = d;
        stepped = s;
    }
    EXPECT_EQ(standing, frames / 6);
}

// How far a frame is towards the next step is what the frame loop has left over after its
// steps, at any frame rate, through slow frames and a changed clock speed.
TEST_F(DrawnPositionTest, TheDrawFractionIsWhatTheLoopLeavesOverAfterItsSteps) {
    const float deltas[] = {1.f / 60, 1.f / 60, 1.f / 144, 1.f / 30, 0.5f, 1.f / 50, 1.f / 50, 0.013f, 0.029f, 0.f};
    for (int round = 0; round < 3; ++round) {
        Time::SetTimeScale(round == 1 ? 0.5f : 1.f);
        for (float dt : deltas) {
            loop.RunFrame(dt);
            EXPECT_NEAR(physics.DrawFraction(), loop.Accumulator() / Time::FixedDeltaTime(), 1e-6) << dt;
        }
    }
    Time::SetTimeScale(1.f);
}

TEST_F(DrawnPositionTest, AFrameWithoutAStepAndAStandingBodyAreDrawnWhereTheyAre) {
    GameObject* wall = Box("Wall", {5, 5}, {1, 1});
    Frame();
    Frame();
    walker->GetComponent<Walker>()->velocity = {};
    for (int i = 0; i < 12; ++i) {
        Frame();
        EXPECT_EQ(Drawn(wall), 5.f);
        // The first frame after the body stops still finishes the last glide.
        if (i > 0) {
            EXPECT_EQ(Drawn(walker), Stepped(walker));
        }
    }
    // A paused clock freezes the picture too.
    walker->GetComponent<Walker>()->velocity = {3.f, 0.f};
    Frame();
    Time::SetTimeScale(0.f);
    const float frozen = Drawn(walker);
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(Drawn(walker), frozen);
    }
    Time::SetTimeScale(1.f);
}

// The body's sprite, its shadow on another layer, its label and its bar are all drawn at the
// drawn place, and sort by it.
TEST_F(DrawnPositionTest, SpritesTextsAndBarsOnABodyAreDrawnWhereTheBodyIsDrawn) {
    sprite->AddComponent<SpriteRenderer>()->SetSprite("hero");
    GameObject* shadow = scenes.CreateGameObject("Shadow", walker->Transform());
    shadow->AddComponent<SpriteRenderer>()->SetSprite("shadow");
    GameObject* label = scenes.CreateGameObject("Label", walker->Transform());
    label->AddComponent<WorldText>()->SetText("12");
    GameObject* bar = scenes.CreateGameObject("Bar", walker->Transform());
    bar->AddComponent<WorldBar>()->SetSize({1.f, 0.2f});
    for (int i = 0; i < 4; ++i) Frame();
    const float behind = Stepped(walker) - Drawn(walker);
    ASSERT_GT(behind, 0.01f) << "between two steps";

    CameraView view;  // at the origin, 128 pixels a unit
    const float ppu = view.PixelsPerUnit();
    const float drawnX = view.WorldToScreen(DrawnPosition(walker->Transform())).x;
    FakeDrawContext ctx;
    for (GameObject* go : {sprite, shadow}) go->GetComponent<SpriteRenderer>()->DrawWorld(view, ctx);
    label->GetComponent<WorldText>()->DrawWorld(view, ctx);
    bar->GetComponent<WorldBar>()->DrawWorld(view, ctx);
    const auto sprites = ctx.Of("sprite");
    ASSERT_EQ(sprites.size(), 2u);
    for (const DrawCall& c : sprites) EXPECT_NEAR(c.rect.x + c.rect.w * .5f, drawnX, 0.01f) << c.name;
    const auto texts = ctx.Of("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0].rect.x + ctx.MeasureText("12", texts[0].size).x * .5f, drawnX, 0.01f);
    const auto panels = ctx.Of("panel");
    ASSERT_FALSE(panels.empty());
    EXPECT_NEAR(panels[0].rect.x + panels[0].rect.w * .5f, drawnX, 0.01f);
    EXPECT_GT(behind * ppu, 1.f) << "the stepped place would be a pixel or more away";

    // It sorts against standing things by the y it is drawn at.
    walker->GetComponent<Walker>()->velocity = {0.f, 3.f};
    for (int i = 0; i < 4; ++i) Frame();
    const float drawnY = DrawnPosition(sprite->Transform()).y;
    ASSERT_LT(drawnY, sprite->Transform()->Position().y - 0.01f);
    EXPECT_FLOAT_EQ(sprite->GetComponent<SpriteRenderer>()->SortKey().y, drawnY);
}

// Placed by code between frames (a teleport, a pooled creature lent again): drawn at the new
// place at once, never somewhere on the way from the old one.
TEST_F(DrawnPositionTest, PlacedBodiesAreDrawnAtTheirNewPlaceWithoutStreaking) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> place;
    };
    const Case cases[] = {
        {"teleported",
         [](GameObject* go) {
             go->GetComponent<Rigidbody2D>()->SetPosition({40, 0});
         }},
        {"transform set",
         [](GameObject* go) {
             go->Transform()->SetPosition({40, 0, 0});
         }},
        {"pooled and lent again",
         [](GameObject* go) {
             go->SetActive(false);
             go->Transform()->SetPosition({40, 0, 0});
             go->SetActive(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        walker->GetComponent<Rigidbody2D>()->SetPosition({0, 0});
        for (int i = 0; i < 4; ++i) Frame();
        ASSERT_LT(Drawn(walker), Stepped(walker)) << "gliding before the move";
        c.place(walker);
        EXPECT_EQ(Drawn(walker), 40.f);
        for (int i = 0; i < 8; ++i) {
            Frame();
            EXPECT_GE(Drawn(walker), 40.f) << "frame " << i << " drawn on the way from the old place";
            EXPECT_LE(Drawn(walker), Stepped(walker) + 1e-5f);
        }
    }
}

}  // namespace
}  // namespace PhysicsTest

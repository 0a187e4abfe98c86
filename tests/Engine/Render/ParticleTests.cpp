/*
 * Runs particle effects through a real world and game loop, and checks their life cycle, their
 * catalog's error messages and the debug overlay's drawing. The fixture loads one small effect,
 * "burst", into the shared current catalog, where the systems look effects up by name. Tests then
 * advance time in frames of 0.1 s and watch the particle count and the owning object. The catalog
 * tests use local catalogs and no world. The overlay test compares pixels of frames captured with
 * the overlay hidden and shown.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Core/DebugDraw.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DebugOverlay.h"
#include "Engine/Render/ParticleCatalog.h"
#include "Engine/Render/ParticleSystem.h"
#include "RenderTestSupport.h"

using namespace Engine;

namespace {

// The burst has speed 0 and a fixed lifetime of 0.5 s, so its five particles all expire together
// and the frame in which the effect ends can be worked out exactly.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        ASSERT_TRUE(ParticleCatalog::Current().Load(nlohmann::json::parse(R"({
            "burst": {"count": 5, "lifetime": 0.5, "speed": 0, "gravity": 10, "colors": ["#FF0000", "#0000FF"]}
        })"),
                                                    errors));
    }
    // Steps the loop with a fixed delta instead of the clock, so n frames are n * 0.1 s of game
    // time at time scale 1.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(.1f);
    }

    // Declared before the two references below, which are bound to parts of it during
    // construction.
    World world;
    SceneManager& scenes = world.Scenes();
    GameLoop& loop = world.Loop();
};

TEST_F(ParticleTest, SpawnedEffectPlaysOnceThenDestroysItsObject) {
    GameObject* go = ParticleSystem::Spawn("burst", {1.f, 2.f, 0.f});
    auto* ps = go->GetComponent<ParticleSystem>();
    // The Ref turns false once the object is destroyed, while the raw pointers go and ps would
    // dangle. It therefore has to be checked before ps is used again.
    Ref<GameObject> alive = go;
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->AliveCount(), 5u);
    Frames(4);  // 0.4 s of a 0.5 s lifetime
    ASSERT_TRUE(alive);
    EXPECT_EQ(ps->AliveCount(), 5u);
    // The fifth frame reaches 0.5 s. Expiry and the object's destruction both have to be complete
    // when that frame returns.
    Frames(1);
    EXPECT_FALSE(alive);
}

TEST_F(ParticleTest, KeptSystemStopsAndCanPlayAgain) {
    GameObject* go = scenes.CreateGameObject("fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->SetEffect("burst");
    ps->SetDestroyWhenDone(false);
    // Unlike Spawn, which has particles alive before any frame has run, an added component waits
    // for its start in the first frame. The effect and the keep flag are set before that.
    Frames(1);  // plays on start
    EXPECT_TRUE(ps->IsPlaying());
    Frames(6);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->AliveCount(), 0u);
    ps->Play();
    // Play emits at once: the five particles are counted without another frame.
    EXPECT_EQ(ps->AliveCount(), 5u);
}

TEST_F(ParticleTest, TimeScaleZeroFreezesParticles) {
    Ref<GameObject> alive = ParticleSystem::Spawn("burst", {});
    Time::SetTimeScale(0.f);
    // Twenty frames are 2 s unscaled, four times the lifetime, so particles aged by unscaled time
    // would be long gone.
    Frames(20);
    EXPECT_TRUE(alive);
    // The scale is static state that outlives this test's world, so it has to return to 1 for the
    // frames below and for later tests.
    Time::SetTimeScale(1.f);
    Frames(6);
    EXPECT_FALSE(alive);
}

TEST_F(ParticleTest, UnknownEffectIsReportedAndCleansUp) {
    LogCapture log;
    // Spawn still returns an object for an unknown name. It has nothing to play, so a single frame
    // is enough to remove it.
    Ref<GameObject> alive = ParticleSystem::Spawn("nope", {});
    EXPECT_TRUE(log.Contains("Unknown particle effect \"nope\""));
    Frames(1);
    EXPECT_FALSE(alive);
}

TEST(ParticleCatalog, ErrorsNameFilePathAndField) {
    struct Case {
        const char* json;
        const char* error;
    };
    for (Case c :
         {Case{R"({"a": {"count": 0}})", "content/particles.json: /a/count: must be between 1 and 1000"},
          Case{R"({"a": {"lifetime": [2, 1]}})", "content/particles.json: /a/lifetime: min is greater than max"},
          Case{R"({"a": {"colors": ["#FF0000", "blue"]}})",
               "content/particles.json: /a/colors/1: expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in "
               "0..1"},
          Case{R"({"a": {"sortingLayer": "Sky"}})",
               "content/particles.json: /a/sortingLayer: unknown sorting layer \"Sky\""},
          Case{R"({"a": {"speeed": 3}})", "content/particles.json: /a/speeed: unknown field"}}) {
        // A new catalog per case keeps definitions from one case out of the next. Find returning
        // null then shows that the rejected effect was not stored.
        ParticleCatalog catalog;
        std::vector<std::string> errors;
        EXPECT_FALSE(catalog.Load(nlohmann::json::parse(c.json), errors));
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_EQ(errors[0], c.error);
        EXPECT_EQ(catalog.Find("a"), nullptr);
    }
}

TEST(ParticleCatalog, ShippedEffectsAreValidAgainstTheShippedSprites) {
    SpriteCatalog sprites;
    ParticleCatalog effects;
    std::vector<std::string> errors;
    EXPECT_TRUE(sprites.LoadFile(CANNERY_SOURCE_DIR "/content/sprites.json", errors));
    // Passing the sprites lets the effects be checked against them, so they have to be loaded
    // first. Both loads share one error list, and the loop below reports each message as its own
    // failure.
    EXPECT_TRUE(effects.LoadFile(CANNERY_SOURCE_DIR "/content/particles.json", errors, &sprites));
    for (const auto& e : errors) ADD_FAILURE() << e;
    EXPECT_NE(effects.Find("coin_burst"), nullptr);
}

TEST_F(OffscreenFixture, OverlayDrawsDebugLinesAndPanelOnlyWhileVisible) {
    scenes.CreateGameObject("Cam")->AddComponent<Camera>()->SetOrthographicSize(8.f);
    // Uses the fixture's renderer through a raw pointer. As a local, the overlay is destroyed
    // before the fixture's members are.
    DebugOverlay overlay(renderer.get());
    DebugDraw::DrawLine({-4.f, -3.f}, {4.f, -3.f}, Color::Red());  // off: dropped
    renderer->RenderFrame();
    PixelImage off = renderer->CaptureFrame();
    overlay.SetVisible(true);
    DebugDraw::DrawLine({-4.f, -3.f}, {4.f, -3.f}, Color::Red());
    renderer->RenderFrame();
    PixelImage on = renderer->CaptureFrame();
    overlay.SetVisible(false);
    // World y -3 is 240 logical pixels below the centre: output row (640 + 240) / 2.
    auto reddest = [](const PixelImage& img) {
        // Finds the strongest excess of red over green within four rows of the expected row 440,
        // which tolerates line thickness and rounding. Column 180 is the middle of the line.
        // Starting from 0 means an excess of 0, so grey pixels never replace it.
        uint32_t best = 0;
        for (int y = 436; y <= 444; ++y)
            if (Red(img.Pixel(180, y)) - Green(img.Pixel(180, y)) > Red(best) - Green(best)) best = img.Pixel(180, y);
        return best;
    };
    EXPECT_LT(Red(reddest(off)) - Green(reddest(off)), 40);
    EXPECT_GT(Red(reddest(on)) - Green(reddest(on)), 120);
    EXPECT_NE(off.Pixel(20, 12), on.Pixel(20, 12)) << "the stats panel darkens the top-left corner";
    EXPECT_FALSE(DebugDraw::Enabled());
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "../UI/FakeDrawContext.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DebugOverlay.h"
#include "Engine/Render/SpriteRenderer.h"
#include "RenderTestSupport.h"

using namespace Engine;

namespace {

// A frame heavy enough to take real drawing time: a few hundred large sprites.
void FillWithSprites(SceneManager& scenes, int count) {
    scenes.CreateGameObject("Cam")->AddComponent<Camera>()->SetOrthographicSize(5.f);
    for (int i = 0; i < count; ++i) {
        auto* sr = scenes.CreateGameObject("s")->AddComponent<SpriteRenderer>();
        sr->SetSprite(i % 2 ? "pad" : "apple");
        sr->SetSize({4.f, 4.f});
        sr->Transform()->SetPosition(Vector3{(i % 5) - 2.f, (i % 7) - 3.f, 0.f});
    }
}

// The present waits for the display's refresh in a window; the drawing must be counted
// before it, with the queued commands run, or the overlay blames the display's wait on the
// drawing (and shows almost no drawing when SDL batches everything into the present).
TEST_F(OffscreenFixture, DrawingIsTimedApartFromPresenting) {
    SceneManager scenes;
    FillWithSprites(scenes, 400);
    renderer->RenderFrame();
    renderer->RenderFrame();
    EXPECT_GT(renderer->LastDrawMilliseconds(), 0.f);
    EXPECT_GE(renderer->LastPresentMilliseconds(), 0.f);
    // An offscreen present only swaps nothing; all the work is drawing.
    EXPECT_GT(renderer->LastDrawMilliseconds(), 4.f * renderer->LastPresentMilliseconds());

    DebugOverlay overlay(renderer.get());
    FakeDrawContext ctx;
    overlay.DrawScreen(ctx);
    char expected[64];
    std::snprintf(expected, sizeof expected, "draw %.2f ms  present %.2f ms", renderer->LastDrawMilliseconds(),
                  renderer->LastPresentMilliseconds());
    bool shown = false;
    for (const DrawCall& c : ctx.calls) shown = shown || (c.kind == "text" && c.name == expected);
    EXPECT_TRUE(shown) << "the overlay shows both figures: " << expected;
}

}  // namespace

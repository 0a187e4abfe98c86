#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>
#include "../UI/FakeDrawContext.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/DebugOverlay.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/WorldBar.h"
#include "Engine/Render/WorldText.h"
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

// Draws whatever the test puts in `draw` over the world, as the canvas does.
class ScreenDrawing : public IScreenLayer {
public:
    explicit ScreenDrawing(std::function<void(IDrawContext&)> draw) : _draw(std::move(draw)) {
        ScreenLayers::Add(this);
    }
    ~ScreenDrawing() override { ScreenLayers::Remove(this); }
    ScreenDrawing(const ScreenDrawing&) = delete;
    ScreenDrawing& operator=(const ScreenDrawing&) = delete;
    void DrawScreen(IDrawContext& ctx) override { _draw(ctx); }

private:
    std::function<void(IDrawContext&)> _draw;
};

class PanelDrawTest : public OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        renderer = Renderer::CreateOffscreen(720, 1280);  // one output pixel per layout pixel
        ASSERT_NE(renderer, nullptr);
        Camera* cam = scenes.CreateGameObject("Cam")->AddComponent<Camera>();
        cam->SetBackgroundColor(Color::FromBytes(0, 0, 0));
    }
    PixelImage Frame() {
        renderer->RenderFrame();
        return renderer->CaptureFrame();
    }
};

// Panels and outlines come out where the layout puts them, at any size: filled to their
// edge, round at their corners, hollow inside an outline.
TEST_F(PanelDrawTest, PanelsOutlinesAndDotsCoverExactlyTheirShape) {
    struct Case {
        const char* what;
        ScreenRect rect;
        float radius;
    };
    const Case cases[] = {
        {"wide pill", {100, 100, 300, 60}, 30},
        {"tall card", {500, 200, 120, 400}, 24},
        {"square corners", {100, 700, 200, 100}, 0},
        {"radius larger than the panel allows", {400, 800, 100, 40}, 60},
    };
    const Color fill = Color::FromBytes(250, 200, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenDrawing layer([&](IDrawContext& ctx) { ctx.FillRoundedRect(c.rect, c.radius, fill); });
        PixelImage img = Frame();
        const int x0 = static_cast<int>(c.rect.x), y0 = static_cast<int>(c.rect.y);
        const int x1 = static_cast<int>(c.rect.x + c.rect.w) - 1, y1 = static_cast<int>(c.rect.y + c.rect.h) - 1;
        const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        for (auto [x, y] : {std::pair{cx, cy}, std::pair{x0 + 1, cy}, std::pair{x1 - 1, cy}, std::pair{cx, y0 + 1},
                            std::pair{cx, y1 - 1}})
            EXPECT_EQ(img.Pixel(x, y), 0xFAC828FFu) << "inside at " << x << "," << y;
        for (auto [x, y] : {std::pair{x0 - 3, cy}, std::pair{x1 + 3, cy}, std::pair{cx, y0 - 3}, std::pair{cx, y1 + 3}})
            EXPECT_EQ(img.Pixel(x, y), 0x000000FFu) << "outside at " << x << "," << y;
        const bool round = c.radius >= 8.f;
        EXPECT_EQ(Red(img.Pixel(x0 + 1, y0 + 1)) < 40, round) << "corner pixel";
        EXPECT_EQ(Red(img.Pixel(x1 - 1, y1 - 1)) < 40, round) << "corner pixel";
    }

    ScreenDrawing outline([](IDrawContext& ctx) {
        ctx.StrokeRoundedRect({100, 100, 300, 200}, 20, 6, Color::White());
        ctx.FillCircle({600, 1000}, 40, Color::White());
    });
    PixelImage img = Frame();
    EXPECT_EQ(img.Pixel(250, 102), 0xFFFFFFFFu) << "the band along the top edge";
    EXPECT_EQ(img.Pixel(102, 200), 0xFFFFFFFFu) << "and the left one";
    EXPECT_EQ(img.Pixel(250, 200), 0x000000FFu) << "hollow inside";
    EXPECT_EQ(img.Pixel(250, 112), 0x000000FFu) << "the band is 6 pixels, not more";
    EXPECT_EQ(img.Pixel(600, 1000), 0xFFFFFFFFu);
    EXPECT_EQ(img.Pixel(600, 962), 0xFFFFFFFFu) << "a dot reaches its radius";
    EXPECT_EQ(img.Pixel(600 + 30, 1000 + 30), 0x000000FFu) << "and is round";
}

// The heads-up display's panels are baked once per corner radius and outline width, not
// triangulated anew every frame; panels of any size share their radius's bake.
TEST_F(PanelDrawTest, PanelShapesAreBakedOncePerRadius) {
    float width = 100.f;
    ScreenDrawing layer([&](IDrawContext& ctx) {
        for (int i = 0; i < 5; ++i) {
            ctx.FillRoundedRect({20, 20 + 60.f * i, width + 30.f * i, 50}, 12, Color{0, 0, 1, .5f});
            ctx.StrokeRoundedRect({20, 20 + 60.f * i, width + 30.f * i, 50}, 12, 3, Color::White());
        }
    });
    Frame();
    EXPECT_EQ(renderer->BakedShapeCount(), 2u) << "one fill and one outline";
    for (int frame = 0; frame < 30; ++frame) {
        width += 3.f;  // a panel growing in, as a pop-up does
        Frame();
    }
    EXPECT_EQ(renderer->BakedShapeCount(), 2u);
}

// Switching a renderer, a world text or a bar off hides it, as hiding its object does.
TEST_F(PanelDrawTest, DisabledWorldDrawablesDrawNothing) {
    auto lit = [](const PixelImage& img) {
        int n = 0;
        for (int y = 540; y < 740; ++y)
            for (int x = 260; x < 460; ++x) n += img.Pixel(x, y) != 0x000000FFu;
        return n;
    };
    auto add = [&](const char* kind) -> Component* {
        GameObject* go = scenes.CreateGameObject(kind);
        if (std::string(kind) == "sprite") {
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->SetSprite("ball");
            sr->SetSize({1.f, 1.f});
            return sr;
        }
        if (std::string(kind) == "text") {
            auto* t = go->AddComponent<WorldText>();
            t->SetText("300");
            return t;
        }
        auto* bar = go->AddComponent<WorldBar>();
        bar->SetFill(.5f);
        return bar;
    };
    for (const char* kind : {"sprite", "text", "bar"}) {
        SCOPED_TRACE(kind);
        Component* c = add(kind);
        EXPECT_GT(lit(Frame()), 100) << "drawn while enabled";
        c->SetEnabled(false);
        EXPECT_EQ(lit(Frame()), 0);
        scenes.DestroyImmediate(c->GameObject());
    }
}

// A shape stretched over a large patch (a path, the woods' floor) keeps its fill in the middle
// whether that is filled directly (opaque) or blended from the texture (see-through).
TEST_F(PanelDrawTest, AStretchedShapeKeepsItsFillAndTint) {
    struct Case {
        const char* what;
        Color tint;
        uint32_t middle;
    };
    const Case cases[] = {
        {"as drawn", Color::White(), 0x2080F0FFu},
        {"tinted", Color{.5f, 1.f, .5f, 1.f}, 0x108078FFu},
        {"see-through over black", Color{1.f, 1.f, 1.f, .5f}, 0x104078FFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenDrawing layer([&](IDrawContext& ctx) { ctx.DrawSpriteSliced("pad", {100, 200, 500, 700}, c.tint, 1.f); });
        PixelImage img = Frame();
        for (auto [x, y] : {std::pair{350, 550}, std::pair{120, 220}, std::pair{580, 880}}) {
            const uint32_t p = img.Pixel(x, y);
            EXPECT_NEAR(Red(p), Red(c.middle), 2) << x << "," << y;
            EXPECT_NEAR(Green(p), Green(c.middle), 2) << x << "," << y;
            EXPECT_NEAR(Blue(p), Blue(c.middle), 2) << x << "," << y;
        }
        EXPECT_GT(Red(img.Pixel(350, 202)), 100) << "the white outline stays at the edge";
    }
}

// A blend from top to bottom over a large patch, at the layout's own size and in a window
// whose size is no whole multiple of it: no seam, no step back, from one colour to the other.
TEST_F(PanelDrawTest, AStretchedBlendHasNoSeamsAtAnyScale) {
    std::vector<std::string> errors;
    SpriteCatalog::Current().Clear();
    ASSERT_TRUE(SpriteCatalog::Current().Load(nlohmann::json::parse(
                                        R"({"band": {"shape": "roundedRect", "size": [256, 256], "radius": 80,
                                                     "fill": "#FF0000", "fill2": "#0000FF", "outline": "#FFFFFF", "outlineWidth": 8}})"),
                                    errors));
    ScreenDrawing layer([](IDrawContext& ctx) {
        ctx.DrawSpriteSliced("band", {100, 99, 500, 1001}, Color::White(), 1.f);
    });
    for (float scale : {1.f, .625f}) {
        SCOPED_TRACE(scale);
        renderer = Renderer::CreateOffscreen(static_cast<int>(720 * scale), static_cast<int>(1280 * scale));
        PixelImage img = Frame();
        int lastRed = 256;
        for (int y = static_cast<int>(130 * scale); y < static_cast<int>(1070 * scale); ++y) {
            const uint32_t p = img.Pixel(static_cast<int>(350 * scale), y);
            ASSERT_GT(Red(p) + Blue(p), 230) << "a seam at output row " << y;
            ASSERT_LE(Red(p), lastRed + 1) << "the blend steps back at output row " << y;
            lastRed = Red(p);
        }
        EXPECT_LT(lastRed, 60) << "it comes down to the bottom colour";
    }
}

}  // namespace

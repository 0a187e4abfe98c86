#include <gtest/gtest.h>

#include <set>

#include "Engine/Core/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "RenderTestSupport.h"

using namespace Engine;

namespace {

int OpaquePixels(const PixelImage& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += Alpha(img.Pixel(x, y)) > 200;
    return n;
}

TEST_F(OffscreenFixture, EmojiBakesInColourAtTheFontsBitmapSize) {
    for (const char* name : {"apple", "cook"}) {  // a single code point and a joined sequence
        PixelImage img = renderer->SpritePixels(name);
        SCOPED_TRACE(name);
        ASSERT_FALSE(img.Empty());
        EXPECT_GE(img.height, 100);
        EXPECT_LE(img.width, 200);  // one glyph, not a row of fallback boxes
        EXPECT_GT(OpaquePixels(img), img.width * img.height / 4);
        // Colour, not a white mask: some pixel is clearly not grey.
        bool coloured = false;
        for (int y = 0; y < img.height && !coloured; ++y)
            for (int x = 0; x < img.width && !coloured; ++x) {
                uint32_t p = img.Pixel(x, y);
                coloured = Alpha(p) > 200 && std::abs(Red(p) - Blue(p)) > 80;
            }
        EXPECT_TRUE(coloured);
    }
}

TEST_F(OffscreenFixture, ShapeBakesFillOutlineAndTransparentCorners) {
    PixelImage img = renderer->SpritePixels("pad");
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 48);
    EXPECT_EQ(Alpha(img.Pixel(0, 0)), 0) << "rounded corner is cut away";
    uint32_t centre = img.Pixel(32, 24);
    EXPECT_EQ(Red(centre), 0x20);
    EXPECT_EQ(Blue(centre), 0xF0);
    uint32_t edge = img.Pixel(32, 3);  // inside the 4 px outline
    EXPECT_GT(Red(edge), 240);
    EXPECT_GT(Green(edge), 240);

    PixelImage shadow = renderer->SpritePixels("shadow");
    EXPECT_GT(Alpha(shadow.Pixel(30, 12)), Alpha(shadow.Pixel(52, 12))) << "soft: fades towards the rim";
}

TEST_F(OffscreenFixture, CompositionLayersItsPartsAtTheirOffsets) {
    PixelImage img = renderer->SpritePixels("can_apple");
    ASSERT_EQ(img.width, 100);
    ASSERT_EQ(img.height, 100);
    // The pad (64 x 48) sits in the middle, blue; the apple badge lies lower right (+y is up).
    uint32_t mid = img.Pixel(50, 50);
    EXPECT_GT(Blue(mid), 200);
    EXPECT_EQ(Alpha(img.Pixel(5, 5)), 0);
    uint32_t badge = img.Pixel(80, 80);
    EXPECT_GT(Alpha(badge), 200);
    EXPECT_GT(Red(badge), 150);
}

TEST_F(OffscreenFixture, FrameHasTheOutputSizeAndShowsTheSprites) {
    scenes.CreateGameObject("Cam")->AddComponent<Camera>()->SetOrthographicSize(8.f);
    for (int i = 0; i < 4; ++i) {
        GameObject* go = scenes.CreateGameObject("s");
        go->Transform()->SetPosition(Vector3{-3.f + 2.f * i, 0.f, 0.f});
        go->AddComponent<SpriteRenderer>()->SetSprite(i % 2 ? "apple" : "ball");
    }
    renderer->RenderFrame();
    PixelImage frame = renderer->CaptureFrame();
    ASSERT_EQ(frame.width, 360);
    ASSERT_EQ(frame.height, 640);
    std::set<uint32_t> colours;
    for (int y = 0; y < frame.height; y += 3)
        for (int x = 0; x < frame.width; x += 3) colours.insert(frame.Pixel(x, y));
    EXPECT_GT(colours.size(), 20u);
    // The red ball at world (-3, 0): camera size 8 shows 9 x 16 units on 360 x 640 pixels.
    uint32_t ball = frame.Pixel(180 - 3 * 40, 320);
    EXPECT_EQ(renderer->LastDrawnWorldItems(), 4);
    EXPECT_GT(Red(ball), 230);
    EXPECT_LT(Green(ball), 30);
}

TEST_F(OffscreenFixture, UnknownSpriteDrawsThePlaceholderAndIsReportedOnce) {
    LogCapture log;
    renderer->DrawSprite("no_such_sprite", {0, 0, 10, 10});
    renderer->DrawSprite("no_such_sprite", {0, 0, 10, 10});
    EXPECT_EQ(log.Count("Unknown sprite \"no_such_sprite\""), 1u);
    EXPECT_FALSE(renderer->HasSprite("no_such_sprite"));
}

TEST_F(OffscreenFixture, CatalogChangesAreBakedAgain) {
    EXPECT_FALSE(renderer->HasSprite("late"));
    std::vector<std::string> errors;
    SpriteCatalog::Current().Load(nlohmann::json::parse(R"({"late": {"shape": "circle", "size": [8, 8]}})"), errors);
    renderer->BakeSprites();
    EXPECT_TRUE(renderer->HasSprite("late"));
    EXPECT_TRUE(renderer->HasSprite("apple"));
}

// A rounded pad stretched to a long path keeps its 12-pixel corners and 4-pixel outline;
// stretching the whole texture would smear both over five times wider.
TEST_F(OffscreenFixture, ShapeGivenASizeKeepsItsCornersAndOutline) {
    renderer->RenderFrame();  // a cleared frame
    const uint32_t background = renderer->CaptureFrame().Pixel(5, 5);
    // Logical pixels are twice the 360 x 640 output's: this lands on (20, 20) 300 x 48 there,
    // with the sprite's own pixels at output scale.
    ASSERT_TRUE(renderer->DrawSpriteSliced("pad", {40.f, 40.f, 600.f, 96.f}, Color::White(), 2.f));
    PixelImage frame = renderer->CaptureFrame();
    struct Case {
        const char* where;
        int x, y;
        const char* expect;  // "background", "outline" or "fill"
    };
    for (Case c : {Case{"corner", 21, 21, "background"}, Case{"top edge past the corner", 40, 21, "outline"},
                   Case{"left edge", 21, 44, "outline"}, Case{"inside the left outline", 28, 44, "fill"},
                   Case{"middle", 170, 44, "fill"}, Case{"right edge", 318, 44, "outline"},
                   Case{"far corner", 318, 66, "background"}}) {
        SCOPED_TRACE(c.where);
        const uint32_t p = frame.Pixel(c.x, c.y);
        if (std::string(c.expect) == "background") {
            EXPECT_EQ(p, background);
        } else if (std::string(c.expect) == "outline") {
            EXPECT_GT(Red(p), 200);
            EXPECT_GT(Green(p), 200);
        } else {
            EXPECT_LT(Red(p), 80);
            EXPECT_GT(Blue(p), 200);
        }
    }
    EXPECT_FALSE(renderer->DrawSpriteSliced("apple", {0.f, 0.f, 10.f, 10.f}, Color::White(), 1.f));
}

}  // namespace

/*
 * Checks which draw calls a canvas makes for its images and texts, and with what rectangles, sizes
 * and colours. A test places boxes, calls DrawScreen with a recording context, then reads the
 * recorded calls back by kind. The records pile up over draws, so a test that draws twice clears
 * them in between unless it means to count both. Expected coordinates follow from a box at (0, 0)
 * being centred on (360, 640), with y growing downwards.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/UI/IconSheet.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "UIFixture.h"

using namespace Engine;

namespace {

class CanvasDraw : public UIFixture {
protected:
    // Leaving out the sprite gives an image that is drawn as a panel, which the panel and progress
    // bar tests rely on.
    Image* ImageBox(const std::string& name, Vector2 pos, Vector2 size, std::string sprite = {},
                    GameObject* parent = nullptr) {
        auto* image = Box(name, pos, size, parent)->AddComponent<Image>();
        image->SetSprite(std::move(sprite));
        return image;
    }
    // Names in the order they were drawn. Panels, outlines and texts are left out, so it shows
    // only the order of images that have a sprite.
    std::vector<std::string> SpriteOrder() const {
        std::vector<std::string> out;
        for (const auto& c : ctx.calls)
            if (c.kind == "sprite" || c.kind == "filled") out.push_back(c.name);
        return out;
    }
};

// The order is depth first: b1 comes straight after its parent b and before b's next sibling c, so
// a later sibling covers the whole subtree of an earlier one.
TEST_F(CanvasDraw, DrawsParentsBeforeChildrenInSiblingOrderAndSkipsHiddenObjects) {
    Image* back = ImageBox("Back", {0, 0}, {400, 400}, "back");
    ImageBox("A", {0, 0}, {10, 10}, "a", back->GameObject());
    Image* b = ImageBox("B", {0, 0}, {10, 10}, "b", back->GameObject());
    ImageBox("B1", {0, 0}, {10, 10}, "b1", b->GameObject());
    ImageBox("C", {0, 0}, {10, 10}, "c", back->GameObject());
    ImageBox("Front", {0, 0}, {10, 10}, "front");
    canvas->DrawScreen(ctx);
    EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"back", "a", "b", "b1", "c", "front"}));

    ctx.calls.clear();
    b->GameObject()->SetActive(false);  // hiding a panel hides its whole subtree
    canvas->DrawScreen(ctx);
    EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"back", "a", "c", "front"}));

    ctx.calls.clear();
    // DrawScreen is called directly here, so the canvas itself must draw nothing while its object
    // is inactive.
    canvasObject->SetActive(false);
    canvas->DrawScreen(ctx);
    EXPECT_TRUE(ctx.calls.empty());
}

TEST_F(CanvasDraw, ACanvasIsAScreenLayerOnlyWhileEnabled) {
    // Asks for the layer list anew on each call, since a list taken earlier would not show the
    // canvas leaving or coming back.
    auto registered = [this] {
        auto layers = ScreenLayers::Sorted();
        return std::find(layers.begin(), layers.end(), canvas) != layers.end();
    };
    EXPECT_TRUE(registered());
    canvasObject->SetActive(false);
    EXPECT_FALSE(registered());
    canvasObject->SetActive(true);
    EXPECT_TRUE(registered());
}

// Pairs the fill an Image is given with the one the draw context must receive; the two sides use
// separate enums.
struct FillCase {
    const char* name;
    EFillMethod method;
    float amount;  // as the caller sets it
    FillMethod expectedMethod;
    float expectedAmount;
};
// Found by gtest through overload lookup, so a failure prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class ImageFill : public CanvasDraw, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, ReachesTheDrawContext) {
    const auto& c = GetParam();
    Image* bar = ImageBox("Bar", {0, 0}, {200, 20}, "bar");
    bar->SetType(EImageType::Filled);
    bar->SetFillMethod(c.method);
    // An arbitrary origin other than 0, so that dropping it on the way to the context would show.
    bar->SetFillOrigin(2);
    bar->SetFillAmount(c.amount);
    canvas->DrawScreen(ctx);
    auto filled = ctx.Of("filled");
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled[0].fill.method, c.expectedMethod);
    EXPECT_FLOAT_EQ(filled[0].fill.amount, c.expectedAmount);
    EXPECT_EQ(filled[0].fill.origin, 2);
    // The rectangle stays whole at every amount: 360 - 100 = 260 and 640 - 10 = 630, 200 wide.
    // Cutting a sprite to its fill is left to the context.
    ExpectRect(filled[0].rect, {260, 630, 200, 20});
}

// Amounts lie strictly between 0 and 1, because a full bar is drawn as a plain sprite and would
// leave no "filled" call. The names become part of the test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFill,
    ::testing::Values(FillCase{"horizontal", EFillMethod::Horizontal, .25f, FillMethod::Horizontal, .25f},
                      FillCase{"vertical", EFillMethod::Vertical, .5f, FillMethod::Vertical, .5f},
                      FillCase{"radial", EFillMethod::Radial360, .75f, FillMethod::Radial360, .75f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasDraw, FillOutsideZeroToOneIsClampedNotPassedOn) {
    // An elapsed time a little past the lead time must not overdraw the bar.
    Image* bar = ImageBox("Bar", {0, 0}, {200, 20}, "bar");
    bar->SetType(EImageType::Filled);
    bar->SetFillAmount(1.3f);
    canvas->DrawScreen(ctx);
    ASSERT_EQ(ctx.Of("sprite").size(), 1u);  // full: a plain sprite
    EXPECT_TRUE(ctx.Of("filled").empty());

    ctx.calls.clear();
    // Clamped to 0, and an empty bar makes no draw call, not even one with a zero amount.
    bar->SetFillAmount(-0.5f);
    canvas->DrawScreen(ctx);
    EXPECT_TRUE(ctx.calls.empty());
}

TEST_F(CanvasDraw, AnImageWithoutSpriteIsARoundedPanelWithOutline) {
    Image* panel = ImageBox("Panel", {0, 0}, {300, 200});
    panel->SetColor(Color::FromBytes(40, 40, 60));
    panel->SetCornerRadius(16.f);
    panel->SetOutline(Color::White(), 3.f);
    canvas->DrawScreen(ctx);
    auto fills = ctx.Of("panel");
    auto outlines = ctx.Of("outline");
    ASSERT_EQ(fills.size(), 1u);
    ASSERT_EQ(outlines.size(), 1u);
    // 360 - 150 = 210 and 640 - 100 = 540.
    ExpectRect(fills[0].rect, {210, 540, 300, 200});
    // The recorded `size` depends on the kind of call: the corner radius for a panel, the line
    // width for an outline.
    EXPECT_FLOAT_EQ(fills[0].size, 16.f);
    EXPECT_EQ(fills[0].color, Color::FromBytes(40, 40, 60));
    EXPECT_FLOAT_EQ(outlines[0].size, 3.f);
}

TEST_F(CanvasDraw, ASpritelessProgressBarIsCutAlongItsAxis) {
    Image* bar = ImageBox("Bar", {0, 0}, {200, 20});
    bar->SetType(EImageType::Filled);
    bar->SetFillAmount(.25f);
    canvas->DrawScreen(ctx);
    auto fills = ctx.Of("panel");
    ASSERT_EQ(fills.size(), 1u);
    // Without a sprite the rectangle itself is cut: 200 x .25 = 50 wide, with the left edge still
    // at 260. No fill method is set, so this also pins the default to horizontal from the left.
    ExpectRect(fills[0].rect, {260, 630, 50, 20});
}

TEST_F(CanvasDraw, PreserveAspectFitsTheSpriteInsideTheRect) {
    ctx.spriteSizes["wide"] = {64.f, 32.f};
    Image* icon = ImageBox("Icon", {0, 0}, {100, 100}, "wide");
    icon->SetPreserveAspect(true);
    canvas->DrawScreen(ctx);
    // The scale is the smaller of 100 / 64 and 100 / 32, so 64 x 32 becomes 100 x 50. It is
    // centred in the box: 640 - 25 = 615.
    ExpectRect(ctx.Of("sprite").at(0).rect, {310, 615, 100, 50});
}

TEST_F(CanvasDraw, NativeSizeTakesTheSpritesSize) {
    ctx.spriteSizes["coin"] = {48.f, 40.f};
    Image* icon = ImageBox("Icon", {0, 0}, {100, 100}, "coin");
    icon->SetNativeSize();
    // SetNativeSize is not handed the context that knows sprite sizes, so the result is checked
    // after a draw.
    canvas->DrawScreen(ctx);
    EXPECT_EQ(icon->GetComponent<RectTransform>()->SizeDelta(), (Vector2{48.f, 40.f}));
}

class TextDraw : public CanvasDraw {
protected:
    // The override replaces the base SetUp, so it has to call it. Icon 999 is left out of this
    // sheet on purpose for the missing icon test.
    void SetUp() override {
        CanvasDraw::SetUp();
        IconSheet::Install(IconSheet{{{158, "coin"}, {104, "can_apple"}}});
    }
    Text* Label(const std::string& s, Vector2 size, ETextAlignment align) {
        auto* t = Box("Label", {0, 0}, size)->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(20.f);
        t->SetLineSpacing(1.f);
        t->SetAlignment(align);
        return t;
    }
};

TEST_F(TextDraw, GoldLabelDrawsTheCoinIconThenTheAmount) {
    Label("<sprite=158> 200", {200, 40}, ETextAlignment::MiddleLeft);  // box 260..460 x 620..660
    canvas->DrawScreen(ctx);
    auto sprites = ctx.Of("sprite");
    auto texts = ctx.Of("text");
    ASSERT_EQ(sprites.size(), 1u);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(sprites[0].name, "coin");
    // An icon is a square of the font size. The 20 high line is centred at 640, so it starts at
    // 630, and the text follows at 260 + 20 = 280.
    ExpectRect(sprites[0].rect, {260, 630, 20, 20});
    EXPECT_EQ(texts[0].name, " 200");
    EXPECT_FLOAT_EQ(texts[0].rect.x, 280.f);
    EXPECT_FLOAT_EQ(texts[0].rect.y, 630.f);
}

TEST_F(TextDraw, ColourTagsColourTheirSpanOnly) {
    Text* t = Label("<color=red>MAX</color> 3", {400, 40}, ETextAlignment::MiddleCenter);
    t->SetColor(Color::Black());
    canvas->DrawScreen(ctx);
    auto texts = ctx.Of("text");
    // The colour change splits one line into two calls; after the closing tag the label's own
    // colour applies again.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].name, "MAX");
    EXPECT_EQ(texts[0].color, Color::FromBytes(255, 0, 0));
    EXPECT_EQ(texts[1].name, " 3");
    EXPECT_EQ(texts[1].color, Color::Black());
}

TEST_F(TextDraw, AnIconMissingFromTheSheetIsLoggedOnceAndSkipped) {
    LogCapture log;
    Label("<sprite=999>x", {200, 40}, ETextAlignment::MiddleLeft);
    canvas->DrawScreen(ctx);
    canvas->DrawScreen(ctx);
    EXPECT_TRUE(ctx.Of("sprite").empty());
    // One text call per draw, as the records are not cleared: the icon is skipped both times but
    // logged only the first.
    EXPECT_EQ(ctx.Of("text").size(), 2u);
    EXPECT_EQ(log.Count("Text: <sprite=999> has no icon in the icon sheet"), 1u);
}

TEST_F(TextDraw, TextShrinksWithItsScaledPanel) {
    Text* t = Label("ab", {200, 40}, ETextAlignment::UpperLeft);
    t->Transform()->SetLocalScale({.5f, .5f, 1.f});
    canvas->DrawScreen(ctx);
    auto texts = ctx.Of("text");
    ASSERT_EQ(texts.size(), 1u);
    // The scale applies to the font size as well as the box: 20 x .5 = 10.
    EXPECT_FLOAT_EQ(texts[0].size, 10.f);
    EXPECT_FLOAT_EQ(texts[0].rect.x, 310.f);  // the half-size box starts at 360 - 50
}

TEST_F(TextDraw, ATextTooWideForItsBoxIsDrawnSmallerAndANewTextFitsAfresh) {
    // "Needs Lv 2" is 0.55 x 20 x 10 = 110 wide at 20; the button leaves it 55.
    Text* t = Label("Needs Lv 2", {55, 40}, ETextAlignment::MiddleCenter);
    // With wrapping on, the text could break at its spaces instead of shrinking.
    t->SetWrap(false);
    t->SetMinFontSize(8.f);
    canvas->DrawScreen(ctx);
    auto texts = ctx.Of("text");
    ASSERT_EQ(texts.size(), 1u);
    // A tolerance, since the fitted size need not come out at exactly 10.
    EXPECT_NEAR(texts[0].size, 10.f, .05f);
    EXPECT_NEAR(texts[0].rect.x, 360.f - 27.5f, .5f) << "centred in its box, inside it";

    ctx.calls.clear();
    // "MAX" is 0.55 x 20 x 3 = 33 wide, inside 55. The size shrunk for the old text must not stick
    // to the label.
    t->SetText("MAX");
    canvas->DrawScreen(ctx);
    texts = ctx.Of("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FLOAT_EQ(texts[0].size, 20.f) << "a text that fits keeps its own size";
}

TEST_F(TextDraw, AtItsFloorATextStopsShrinkingAndRunsOver) {
    Text* t = Label("Needs Lv 2", {55, 40}, ETextAlignment::MiddleCenter);
    t->SetWrap(false);
    t->SetMinFontSize(16.f);
    canvas->DrawScreen(ctx);
    auto texts = ctx.Of("text");
    ASSERT_EQ(texts.size(), 1u);
    // At 16 the text is 0.55 x 16 x 10 = 88 wide, still over 55, yet it is drawn at the floor.
    // Only Fit reports that it runs over.
    EXPECT_FLOAT_EQ(texts[0].size, 16.f);
    EXPECT_FALSE(t->Fit(ctx, {55, 40}).fits);
}

}  // namespace

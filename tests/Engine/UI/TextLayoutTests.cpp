#include <gtest/gtest.h>

#include "Engine/UI/Text.h"
#include "Engine/UI/TextLayout.h"
#include "UIFixture.h"

using namespace Engine;

namespace {

// 10 units per character at size 10 keeps the arithmetic readable.
float Measure(std::string_view s, float size) { return FakeDrawContext::CodePoints(s) * size; }

// Sized from lineWidths and not from the items, so a blank line that holds no item still appears
// as an empty string.
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> out(layout.lineWidths.size());
    for (const auto& item : layout.items)
        out[static_cast<size_t>(item.line)] += item.kind == RichTextRunKind::Icon ? "[icon]" : item.text;
    return out;
}

struct WrapCase {
    const char* name;
    std::string markup;
    float maxWidth;
    std::vector<std::string> lines;
    std::vector<float> widths;
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksLinesHere) {
    const auto& c = GetParam();
    TextLayout layout = LayoutRichText(ParseRichText(c.markup), 10.f, c.maxWidth, 1.f, Measure);
    EXPECT_EQ(Lines(layout), c.lines);
    EXPECT_EQ(layout.lineWidths, c.widths) << "trailing spaces do not count";
}

// In word_wrap, "Let's go to" is 11 characters or 110 wide, and adding " the" would make 150, past
// the limit of 120. The space at the break stays in the line's text but not in its width. A
// maxWidth of 0 turns wrapping off. In icon_wraps_like_a_word, 50 for "abcd " plus 10 for the icon
// exceeds 55.
INSTANTIATE_TEST_SUITE_P(
    Text, Wrap,
    ::testing::Values(
        WrapCase{"fits", "3 / 10", 100.f, {"3 / 10"}, {60.f}},
        WrapCase{"no_wrap_width", "Let's go to the next stage!", 0.f, {"Let's go to the next stage!"}, {270.f}},
        WrapCase{"word_wrap",
                 "Let's go to the next stage!",
                 120.f,
                 {"Let's go to ", "the next ", "stage!"},
                 {110.f, 80.f, 60.f}},
        WrapCase{"long_word_overflows_alone",
                 "a incomprehensible b",
                 60.f,
                 {"a ", "incomprehensible", "b"},
                 {10.f, 160.f, 10.f}},
        WrapCase{"explicit_breaks", "one\n\ntwo", 0.f, {"one", "", "two"}, {30.f, 0.f, 30.f}},
        WrapCase{"icons_take_a_square", "<sprite=6> 12", 0.f, {"[icon] 12"}, {40.f}},
        WrapCase{"icon_wraps_like_a_word", "abcd <sprite=6>", 55.f, {"abcd ", "[icon]"}, {40.f, 10.f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayoutColours, ColourSpansStayApartOnALineAndJoinOtherwise) {
    TextLayout layout = LayoutRichText(ParseRichText("a b <color=red>c d</color> e"), 10.f, 0.f, 1.f, Measure);
    ASSERT_EQ(layout.items.size(), 3u);
    // Words of one colour merge into a single item, so three colour spans give three items; the
    // second starts after four characters, at 40.
    EXPECT_EQ(layout.items[0].text, "a b ");
    EXPECT_EQ(layout.items[1].text, "c d");
    EXPECT_FLOAT_EQ(layout.items[1].position.x, 40.f);
    EXPECT_EQ(layout.items[2].text, " e");
}

struct AlignCase {
    const char* name;
    ETextAlignment alignment;
    Vector2 expected;  // where "abcd" starts in a 200 x 100 box at (260, 590)
};
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class Align : public UIFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Align, PlacesTheBlockInsideTheRect) {
    auto* label = Box("Label", {0, 0}, {200, 100})->AddComponent<Text>();
    label->SetText("abcd");  // 0.55 x 20 x 4 = 44 wide, one 20-high line
    label->SetFontSize(20.f);
    label->SetLineSpacing(1.f);
    label->SetAlignment(GetParam().alignment);
    canvas->DrawScreen(ctx);
    auto texts = ctx.Of("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0].rect.x, GetParam().expected.x, 1e-3f);
    EXPECT_NEAR(texts[0].rect.y, GetParam().expected.y, 1e-3f);
    // Where the glyphs land, as a layout check reads it, is where they are drawn.
    const auto node = canvas->NodeOf(*label->GameObject());
    ASSERT_TRUE(node);
    ExpectRect(label->DrawnRect(ctx, *node), {GetParam().expected.x, GetParam().expected.y, 44.f, 20.f});
}

// The free space is 200 - 44 = 156 across and 100 - 20 = 80 down. Centring adds half of each to
// (260, 590), giving (338, 630); the lower right adds all of it, giving (416, 670).
INSTANTIATE_TEST_SUITE_P(Text, Align,
                         ::testing::Values(AlignCase{"upper_left", ETextAlignment::UpperLeft, {260, 590}},
                                           AlignCase{"middle_center", ETextAlignment::MiddleCenter, {338, 630}},
                                           AlignCase{"lower_right", ETextAlignment::LowerRight, {416, 670}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shrinking to fit, with the 10-units-per-character measure: a text wraps first, then takes
// the largest size between its own and its floor at which it fits its box.
struct FitCase {
    const char* name;
    std::string markup;
    TextFitRequest request;
    float fontSize;  // what it is drawn at
    bool fits;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, DrawsAtTheLargestSizeThatFitsDownToTheFloor) {
    const auto& c = GetParam();
    TextFit fit = FitRichText(ParseRichText(c.markup), c.request, Measure);
    EXPECT_NEAR(fit.fontSize, c.fontSize, .01f);
    EXPECT_EQ(fit.fits, c.fits);
    if (c.fits) {
        EXPECT_LE(fit.size.x, c.request.box.x + .5f);
        EXPECT_LE(fit.size.y, c.request.box.y + .5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Text, Fit,
    ::testing::Values(
        FitCase{"fits_as_it_is", "3 / 10", {10.f, 4.f, {100.f, 20.f}, false, 1.f, 0.f}, 10.f, true},
        // "Needs Lv 2" is 100 wide at 10: in a 50-wide button it is drawn at 5.
        FitCase{"too_wide_shrinks", "Needs Lv 2", {10.f, 4.f, {50.f, 20.f}, false, 1.f, 0.f}, 5.f, true},
        FitCase{"icons_shrink_with_the_text", "<sprite=6> 12", {10.f, 4.f, {20.f, 20.f}, false, 1.f, 0.f}, 5.f, true},
        // Two lines fit in 30: wrapping alone does it.
        FitCase{"wraps_before_shrinking", "The village's favourite", {10.f, 4.f, {150.f, 30.f}, true, 1.f, 0.f}, 10.f,
                true},
        // Two lines of 10 need 20 of height; below 6.52 the text takes one line of the width.
        FitCase{"wrapped_too_tall_shrinks", "The village's favourite", {10.f, 4.f, {150.f, 12.f}, true, 1.f, 0.f},
                150.f / 23.f, true},
        // A word longer than the box is not cut: the whole text shrinks until it fits.
        FitCase{"long_word_shrinks", "a incomprehensible b", {10.f, 4.f, {80.f, 40.f}, true, 1.f, 0.f}, 5.f, true},
        FitCase{"outline_takes_room", "abc", {10.f, 4.f, {30.f, 20.f}, false, 1.f, 2.f}, 26.f / 3.f, true},
        FitCase{"floor_holds", "incomprehensible", {10.f, 5.f, {40.f, 20.f}, false, 1.f, 0.f}, 5.f, false},
        // A label set smaller than the floor keeps its own size.
        FitCase{"never_above_its_own_size", "abcdef", {10.f, 18.f, {30.f, 20.f}, false, 1.f, 0.f}, 10.f, false},
        FitCase{"too_short_box", "abc", {10.f, 4.f, {100.f, 3.f}, false, 1.f, 0.f}, 4.f, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

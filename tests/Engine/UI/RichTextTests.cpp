/*
 * Checks the parser that turns inline colour and sprite markup into a flat list of text and icon
 * runs. A table of cases pairs markup with the exact runs expected, and two further tests cover
 * the base colour and the conversion back to plain text. Runs are compared whole, so where the
 * parser splits or joins text matters as much as its content.
 */
#include <gtest/gtest.h>

#include "Engine/UI/RichText.h"

using namespace Engine;

namespace {

const Color W = Color::White();
const Color R = Color::FromBytes(255, 0, 0);
const Color G = Color::FromBytes(0, 255, 0);

// Text runs carry index -1 and icon runs carry empty text; the helpers fill these in so that
// whole-run comparison works.
RichTextRun T(std::string s, Color c = W) { return {RichTextRunKind::Text, std::move(s), c, -1}; }
RichTextRun I(int index, Color c = W) { return {RichTextRunKind::Icon, {}, c, index}; }

struct Case {
    const char* name;
    std::string markup;
    std::vector<RichTextRun> runs;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RichTextParse : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParse, GivesTheseRuns) { EXPECT_EQ(ParseRichText(GetParam().markup, W), GetParam().runs); }

// A closing tag returns to the colour outside it, so nesting_returns_to_outer gives red, green,
// red, then the base. A refused opening tag opens nothing, so its closing tag is literal too and
// unknown_colour_name stays one run. In hex8_alpha the last two digits are the alpha: 80 in hex is
// 128.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    ::testing::Values(Case{"plain", "3/10", {T("3/10")}}, Case{"empty", "", {}},
                      Case{"named_colour", "<color=red>MAX</color>", {T("MAX", R)}},
                      Case{"hex6", "<color=#00FF00>ok</color>!", {T("ok", G), T("!")}},
                      Case{"hex8_alpha", "<color=#FF000080>x</color>", {T("x", Color::FromBytes(255, 0, 0, 128))}},
                      Case{"hex_lower_case", "<color=#ff0000>x", {T("x", R)}},
                      Case{"quoted_value", "<color=\"red\">x</color>", {T("x", R)}},
                      Case{"nesting_returns_to_outer",
                           "<color=red>a<color=#00FF00>b</color>c</color>d",
                           {T("a", R), T("b", G), T("c", R), T("d")}},
                      Case{"unclosed_runs_to_end", "<color=red>a b", {T("a b", R)}},
                      Case{"sprite_then_count", "<sprite=158> 200", {I(158), T(" 200")}},
                      Case{"sprite_alone", "<sprite=104>", {I(104)}},
                      Case{"sprite_in_colour", "<color=red><sprite=6></color>", {I(6, R)}},
                      Case{"quest_popup",
                           "<color=#FFD700>Kill 5</color> is cleared!",
                           {T("Kill 5", Color::FromBytes(255, 215, 0)), T(" is cleared!")}},
                      // Malformed or unknown tags stay on screen exactly as written.
                      Case{"unknown_colour_name", "<color=mauve>x</color>", {T("<color=mauve>x</color>")}},
                      Case{"bad_hex_digit", "<color=#GG0000>x", {T("<color=#GG0000>x")}},
                      Case{"short_hex", "<color=#F00>x", {T("<color=#F00>x")}},
                      Case{"stray_close", "a</color>b", {T("a</color>b")}},
                      Case{"sprite_not_a_number", "<sprite=coin>", {T("<sprite=coin>")}},
                      Case{"sprite_negative", "<sprite=-1>", {T("<sprite=-1>")}},
                      Case{"sprite_empty", "<sprite=>", {T("<sprite=>")}},
                      Case{"unknown_tag", "<b>bold</b>", {T("<b>bold</b>")}}, Case{"lone_open", "1 < 2", {T("1 < 2")}},
                      Case{"open_before_tag", "a<<color=red>b", {T("a<"), T("b", R)}},
                      Case{"unterminated_tag", "x<color=red", {T("x<color=red")}},
                      Case{"utf8_passes_through", "<color=red>金币</color>", {T("金币", R)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, TextOutsideTagsTakesTheBaseColour) {
    Color base = Color::FromBytes(10, 20, 30);
    // The base colour must return after the closing tag, not white, which is why this base differs
    // from the one in the table.
    EXPECT_EQ(ParseRichText("a<color=red>b</color>c", base),
              (std::vector<RichTextRun>{T("a", base), T("b", R), T("c", base)}));
}

TEST(RichText, PlainTextDropsTagsAndIcons) {
    // The icon vanishes but the space after it stays, which explains the leading blank; the
    // unknown tag counts as text and survives.
    EXPECT_EQ(PlainText(ParseRichText("<sprite=158> <color=red>MAX</color> <b>")), " MAX <b>");
}

}  // namespace

/*
 * Checks how sprite definitions in JSON are read: the exact message for each kind of mistake, what
 * survives a partly broken catalog, the shipped catalog, and the colour formats. Load returns
 * false as soon as anything was wrong, yet still keeps the valid sprites, so callers have to look
 * at both the result and the error list. Each test uses its own local catalog and leaves the
 * shared current one alone.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "Engine/Render/SpriteCatalog.h"

using namespace Engine;

namespace {

// One catalog as JSON text and the complete first message expected for it. The text must be valid
// JSON, since it is parsed before Load sees it.
struct BadCase {
    const char* json;
    const char* error;
};

class SpriteCatalogErrors : public ::testing::TestWithParam<BadCase> {};

// Compares only the first message, so a case may produce more. The ASSERT stops the test before
// errors[0] would read from an empty list.
TEST_P(SpriteCatalogErrors, NameTheFileThePathAndTheProblem) {
    SpriteCatalog catalog;
    std::vector<std::string> errors;
    EXPECT_FALSE(catalog.Load(nlohmann::json::parse(GetParam().json), errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], GetParam().error);
}

// Paths in the messages are JSON pointers: list items count from 0, a slash inside a name is
// written ~1, so "a/b" becomes /a~1b, and the document itself has an empty path, which leaves the
// bare colon in the last case. In the case of two sprites containing each other, the error lands
// on the part of b that leads back to a.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteCatalogErrors,
    ::testing::Values(
        BadCase{R"({"apple": {"emoji": 5}})", "content/sprites.json: /apple/emoji: expected a string"},
        BadCase{R"({"apple": {}})",
                "content/sprites.json: /apple: a sprite has exactly one of \"emoji\", \"shape\" or \"parts\""},
        BadCase{R"({"pad": {"shape": "hexagon", "size": [4, 4]}})",
                "content/sprites.json: /pad/shape: unknown shape \"hexagon\" (roundedRect, circle, ellipse, shadow, "
                "triangle)"},
        BadCase{R"({"pad": {"shape": "circle"}})",
                "content/sprites.json: /pad/size: is required for shapes and compositions"},
        BadCase{
            R"({"pad": {"shape": "circle", "size": [4, 4], "fill": "#12345"}})",
            "content/sprites.json: /pad/fill: expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1"},
        BadCase{R"({"pad": {"shape": "circle", "size": [4, 4], "colour": "#123456"}})",
                "content/sprites.json: /pad/colour: unknown field"},
        BadCase{R"({"can": {"size": [4, 4], "parts": [{"sprite": "tin"}]}})",
                "content/sprites.json: /can/parts/0/sprite: unknown sprite \"tin\""},
        BadCase{
            R"({"a": {"size": [4, 4], "parts": [{"sprite": "b"}]}, "b": {"size": [4, 4], "parts": [{"sprite": "a"}]}})",
            "content/sprites.json: /b/parts/0/sprite: \"a\" contains itself"},
        BadCase{R"({"can": {"size": [4, 4], "parts": [{"sprite": "x", "emoji": "🍎"}]}})",
                "content/sprites.json: /can/parts/0: a part names exactly one of \"sprite\", \"emoji\" or \"shape\""},
        BadCase{R"({"a/b": {"emoji": 1}})", "content/sprites.json: /a~1b/emoji: expected a string"},
        BadCase{R"([1, 2])", "content/sprites.json: : expected an object of sprites by name"}));

TEST(SpriteCatalog, KeepsTheSoundSpritesWhenOthersAreBroken) {
    SpriteCatalog catalog;
    std::vector<std::string> errors;
    EXPECT_FALSE(catalog.Load(nlohmann::json::parse(R"({
        "apple": {"emoji": "🍎", "pixelsPerUnit": 64},
        "broken": {"emoji": 3},
        "badge": {"size": [10, 10], "parts": [{"sprite": "apple", "scale": [0.5, -0.5], "tint": [1, 0, 0]}]}
    })"),
                              errors));
    // One mistake gives exactly one message. The badge refers only to the valid apple, so the
    // broken sprite beside it doesn't affect it.
    EXPECT_EQ(errors.size(), 1u);
    ASSERT_NE(catalog.Find("apple"), nullptr);
    EXPECT_FLOAT_EQ(catalog.Find("apple")->pixelsPerUnit, 64.f);
    EXPECT_EQ(catalog.Find("broken"), nullptr);
    const SpriteDef* badge = catalog.Find("badge");
    ASSERT_NE(badge, nullptr);
    // The extra parentheses keep the preprocessor from splitting the braced value at its commas.
    // The negative scale must come through with its sign, and the tint below, given as three
    // numbers, gets alpha 1.
    EXPECT_EQ(badge->parts[0].scale, (Vector2{.5f, -.5f}));
    EXPECT_EQ(badge->parts[0].tint, (Color{1, 0, 0, 1}));
}

TEST(SpriteCatalog, ShippedCatalogIsValidAndCoversTheGame) {
    SpriteCatalog catalog;
    std::vector<std::string> errors;
    EXPECT_TRUE(catalog.LoadFile(CANNERY_SOURCE_DIR "/content/sprites.json", errors));
    // Turns each load error into a failure of its own, so one run shows the whole list; the names
    // below are checked with EXPECT for the same effect.
    for (const auto& e : errors) ADD_FAILURE() << e;
    for (const char* name :
         {"apple",      "orange",  "kiwifruit",    "can_apple", "coin",          "money_pile",    "diamond", "red_gem",
          "hero",       "head_1",  "delivery_man", "cashier",   "monster_ghost", "kitchen",       "stand",   "desk",
          "pad_locked", "tree",    "fence",        "shadow",    "joystick_base", "joystick_knob", "panel",   "hand"})
        EXPECT_NE(catalog.Find(name), nullptr) << name;
}

TEST(ParseColor, ReadsHexAndListsAndRejectsTheRest) {
    Color c;
    // Eight digits include alpha: FF, 80, 00 and 40 are 255, 128, 0 and 64. Six digits mean alpha
    // 255, and lower-case digits are accepted too.
    ASSERT_TRUE(ParseColor("#FF800040", c));
    EXPECT_EQ(c, Color::FromBytes(255, 128, 0, 64));
    ASSERT_TRUE(ParseColor("#00ff00", c));
    EXPECT_EQ(c, Color::FromBytes(0, 255, 0, 255));
    ASSERT_TRUE(ParseColor(nlohmann::json::array({.5, .25, 1}), c));
    EXPECT_EQ(c, (Color{.5f, .25f, 1.f, 1.f}));
    // In turn: no leading #, digits that aren't hexadecimal, a wrong number of digits, and a
    // colour name. The list after them fails because 2 lies outside 0..1; it is rejected, not
    // clamped.
    for (const char* bad : {"FF8000", "#GG0000", "#1234", "red"}) EXPECT_FALSE(ParseColor(bad, c)) << bad;
    EXPECT_FALSE(ParseColor(nlohmann::json::array({2, 0, 0}), c));
}

}  // namespace

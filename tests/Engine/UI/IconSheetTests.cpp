/*
 * Checks how a JSON object of icon index to sprite name becomes an IconSheet, and that the shipped
 * content/icons.json holds the expected icons. FromJson does not stop at a bad entry: it adds a
 * message to the caller's list and returns a sheet of the good ones, so tests look at both. The
 * path given to it appears as the prefix of those messages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "Engine/UI/IconSheet.h"

using namespace Engine;
using nlohmann::json;

namespace {

TEST(IconSheet, ReadsIndexToSpriteName) {
    std::vector<std::string> errors;
    IconSheet sheet = IconSheet::FromJson(json{{"158", "coin"}, {"6", "apple"}}, "content/icons.json", errors);
    EXPECT_TRUE(errors.empty());
    // SpriteFor returns null for an unknown index, so this must hold before the pointer is
    // dereferenced.
    ASSERT_NE(sheet.SpriteFor(158), nullptr);
    EXPECT_EQ(*sheet.SpriteFor(158), "coin");
    EXPECT_EQ(*sheet.SpriteFor(6), "apple");
    EXPECT_EQ(sheet.SpriteFor(7), nullptr);
}

TEST(IconSheet, EveryBadEntryIsNamedAndTheGoodOnesAreKept) {
    // Only 6 and 7 are good. "007" is refused rather than read as 7, where it would clash with the
    // real "7".
    json doc = json::parse(
        R"({"158": 5, "coin": "coin", "-3": "x", "6": "apple", "9": "", "a/b": "y", "007": "q", "7": "r"})");
    std::vector<std::string> errors;
    IconSheet sheet = IconSheet::FromJson(doc, "content/icons.json", errors);
    // Keys sort as text, so 007 and 158 come before 9. Each path is a JSON Pointer, in which a
    // slash inside a key is written ~1.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "content/icons.json: /-3: expected an icon index (a whole number 0 or above)",
                          "content/icons.json: /007: expected an icon index (a whole number 0 or above)",
                          "content/icons.json: /158: expected a string",
                          "content/icons.json: /9: expected a sprite name, got an empty string",
                          "content/icons.json: /a~1b: expected an icon index (a whole number 0 or above)",
                          "content/icons.json: /coin: expected an icon index (a whole number 0 or above)",
                      }))
        << "nlohmann orders object keys; errors follow that order";
    EXPECT_EQ(sheet.Sprites().size(), 2u);
    EXPECT_EQ(*sheet.SpriteFor(6), "apple");
    EXPECT_EQ(*sheet.SpriteFor(7), "r");
}

TEST(IconSheet, ARootThatIsNotAnObjectIsOneError) {
    std::vector<std::string> errors;
    IconSheet::FromJson(json::array({"coin"}), "content/icons.json", errors);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"content/icons.json: /: expected an object of icon index -> sprite name"}));
}

// The labels of the game use these inline icons; the shipped sheet must name every one.
TEST(IconSheet, ShippedSheetCoversEveryIconTheGameWrites) {
    // The path starts at the source folder, so the test does not depend on the directory it is run
    // from.
    std::ifstream in(std::string(CANNERY_SOURCE_DIR) + "/content/icons.json");
    ASSERT_TRUE(in) << "content/icons.json is missing";
    std::vector<std::string> errors;
    IconSheet sheet = IconSheet::FromJson(json::parse(in), "content/icons.json", errors);
    // gtest evaluates the streamed message only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    const std::map<int, std::string> expected{
        {158, "coin"},      {6, "apple"},          {109, "orange"}, {98, "kiwifruit"}, {104, "can_apple"},
        {31, "can_orange"}, {75, "can_kiwifruit"}, {0, "gold"},     {2, "diamond"},    {4, "red_gem"},
        // The upgrade panel's.
        {160, "storage_box"}, {161, "stopwatch"}, {162, "cook"}, {163, "cash_machine"}, {164, "money_bag"},
        // The bay's goods on the heads-up chips.
        {180, "banana"}, {181, "mango"}, {182, "pineapple"}, {183, "can_banana"}, {184, "can_mango"},
        {185, "can_pineapple"}};
    // Whole maps are compared, so an extra icon in the file fails as much as a missing or renamed
    // one; a new icon has to be added in both places.
    EXPECT_EQ(sheet.Sprites(), expected);
}

}  // namespace

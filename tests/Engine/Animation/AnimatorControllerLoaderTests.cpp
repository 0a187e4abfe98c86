/*
 * Feeds JSON to the animator controller loader and checks the controller or the error list that
 * comes back. Broken input sits in a table of cases, each with one message it must produce, while
 * good input is checked through the fields of the loaded controller. The loader reports through a
 * vector the caller passes in, so each test starts with an empty one. The last test loads the
 * shipped animation folder through the library, so it fails on bad content as well as on bad code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Animation/AnimatorControllerLibrary.h"
#include "Engine/Animation/AnimatorControllerLoader.h"

using namespace Engine;
using nlohmann::json;

namespace {

// One table row: a label for the failure trace, the JSON to load, and the full expected message,
// built from the file path, a JSON pointer to the bad value and the problem.
struct BrokenCase {
    const char* what;
    const char* text;
    const char* message;
};

TEST(AnimatorControllerLoader, BrokenControllersNameFilePointerAndProblem) {
    const BrokenCase cases[] = {
        {"frame not a string", R"({"states": [{"name": "A", "clip": {}}, {"name": "B", "clip": {"frames": [3]}}]})",
         "content/animations/player.json: /states/1/clip/frames/0: expected a string"},
        {"no states", R"({"parameters": []})", "content/animations/player.json: /states: is missing"},
        {"unknown target state", R"({"states": [{"name": "A", "clip": {}}],
           "transitions": [{"from": "A", "to": "Nowhere", "exitTime": 1}]})",
         "content/animations/player.json: /transitions/0/to: no state named \"Nowhere\""},
        {"unknown parameter", R"({"states": [{"name": "A", "clip": {}}],
           "transitions": [{"from": "AnyState", "to": "A", "conditions": ["Jump"]}]})",
         "content/animations/player.json: /transitions/0/conditions/0: no parameter named \"Jump\""},
        {"transition that always fires", R"({"states": [{"name": "A", "clip": {}}],
           "transitions": [{"from": "A", "to": "A"}]})",
         "content/animations/player.json: /transitions/0: needs conditions or an exit time"},
        {"bad property", R"({"states": [{"name": "A", "clip": {"curves": [{"property": "size", "keys": [[0, 1]]}]}}]})",
         "content/animations/player.json: /states/0/clip/curves/0/property: unknown property \"size\""},
        {"keys out of order",
         R"({"states": [{"name": "A", "clip": {"curves": [{"property": "scale", "keys": [[1, 1], [0.5, 2]]}]}}]})",
         "content/animations/player.json: /states/0/clip/curves/0/keys/1: keys must be in time order"},
        {"event outside the clip", R"({"states": [{"name": "A", "clip": {"events": [{"time": 1.5, "name": "x"}]}}]})",
         "content/animations/player.json: /states/0/clip/events/0/time: must be between 0 and 1"},
        {"zero length", R"({"states": [{"name": "A", "clip": {"length": 0}}]})",
         "content/animations/player.json: /states/0/clip/length: must be above 0"},
        {"negated trigger", R"({"parameters": [{"name": "T", "type": "trigger"}], "states": [{"name": "A", "clip": {}}],
           "transitions": [{"from": "AnyState", "to": "A", "conditions": ["!T"]}]})",
         "content/animations/player.json: /transitions/0/conditions/0: a trigger cannot be tested for false"},
        {"duplicate state", R"({"states": [{"name": "A", "clip": {}}, {"name": "A", "clip": {}}]})",
         "content/animations/player.json: /states/1/name: duplicate state \"A\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors;
        // The path given here opens the expected messages, so changing it means changing the table
        // too.
        auto controller =
            AnimatorControllerLoader::Load(json::parse(c.text), "content/animations/player.json", "player", errors);
        // One error is enough to get no controller at all, even when another state is sound, as
        // state A is in the first case.
        EXPECT_EQ(controller, nullptr);
        // The text must match in full but may stand anywhere in the list, so a case that sets off
        // further errors still passes. On a miss the first error is printed.
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.message), errors.end())
            << (errors.empty() ? std::string("no errors") : errors.front());
    }
}

TEST(AnimatorControllerLoader, ListsEveryProblemNotJustTheFirst) {
    std::vector<std::string> errors;
    // Checking has to go on after the missing name and after the first bad frame to reach this
    // count.
    AnimatorControllerLoader::Load(json::parse(R"({"states": [{"clip": {"frames": [1, 2]}}]})"), "f.json", "f", errors);
    EXPECT_EQ(errors.size(), 3u);  // missing name, two bad frames
}

TEST(AnimatorControllerLoader, ClipLengthDefaultsToTheLastKey) {
    std::vector<std::string> errors;
    auto c = AnimatorControllerLoader::Load(json::parse(R"({"defaultState": "B", "states": [{"name": "A", "clip": {}},
          {"name": "B", "clip": {"curves": [{"property": "scaleY", "keys": [[0, 1], [0.6, 2]]}]}}]})"),
                                            "f.json", "f", errors);
    ASSERT_NE(c, nullptr);
    // The name "B" is resolved to its position in the states array, counted from 0.
    EXPECT_EQ(c->defaultState, 1);
    // B gives no length, so the time of its last key, 0.6, is used. A has neither length nor
    // curves and falls back to 1.
    EXPECT_FLOAT_EQ(c->states[1].clip.length, 0.6f);
    EXPECT_FLOAT_EQ(c->states[0].clip.length, 1.f);
}

TEST(AnimatorControllerLoader, ShippedControllersAllLoad) {
    AnimatorControllerLibrary library;
    std::vector<std::string> errors;
    EXPECT_TRUE(library.LoadFolder(std::string(CANNERY_SOURCE_DIR) + "/content/animations", errors));
    // Turns each load error into its own failure, so one run lists them together.
    for (const auto& e : errors) ADD_FAILURE() << e;
    for (const char* name : {"player", "monster", "building", "weapon", "ui_popup"})
        EXPECT_NE(library.Find(name), nullptr) << name;
}

}  // namespace

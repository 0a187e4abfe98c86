/*
 * Checks how a script of timed input events is parsed, applied and validated, all in memory
 * without starting the game. Parse takes JSON text plus a file name that serves as the prefix of
 * its error messages. Apply is then called with rising times and hands the events that are due to
 * the sinks, which here only write down what they receive. CheckPlaces is a separate step after
 * Parse, because only a loaded stage can tell which place names exist.
 */
#include <gtest/gtest.h>

#include "App/InputScript.h"

using App::InputEvent;
using App::InputScript;

namespace {

// The lambdas hold `seen` by reference, so the vector must outlive the returned sinks. Coordinates
// are cut to whole numbers and the joystick keeps only its x, so scripts compared through this
// recorder should use integer values: [3, -2] becomes "walk 3,-2". A walk with an empty path is
// one to a point.
InputScript::Sinks Recorder(std::vector<std::string>& seen) {
    InputScript::Sinks sinks;
    sinks.joystick = [&](Engine::Vector2 d) { seen.push_back("joy " + std::to_string(int(d.x))); };
    sinks.tap = [&](const std::string& p) { seen.push_back("tap " + p); };
    sinks.walkTo = [&](const InputEvent& e) {
        seen.push_back("walk " + (e.path.empty() ? std::to_string(int(e.point.x)) + "," + std::to_string(int(e.point.y))
                                                 : e.path));
    };
    return sinks;
}

}  // namespace

TEST(InputScriptTest, AppliesEventsInTheFirstFrameThatReachesTheirTime) {
    // The events are deliberately out of time order in the text: the tap at 0.1 stands second, yet
    // must come first.
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"([{"t": 0.5, "joystick": [1, 0]}, {"t": 0.1, "tap": "Canvas/Go"},
                                 {"t": 0.5, "joystick": [0, 0]}, {"t": 0.5, "walkTo": "KitchenA_A/unlock"},
                                 {"t": 0.7, "walkTo": [3, -2]}])",
                             "in.json", error))
        << error;
    std::vector<std::string> seen;
    const InputScript::Sinks sinks = Recorder(seen);
    script.Apply(0.0, sinks);
    EXPECT_TRUE(seen.empty());
    // An event is due when the time equals its own, not only once it has passed.
    script.Apply(0.1, sinks);
    EXPECT_EQ(seen, (std::vector<std::string>{"tap Canvas/Go"}));
    // No call falls on 0.5 exactly, so the three events of that time all come in this one, in file
    // order. The order matters: "joy 0" before "joy 1" would leave the stick pushed. The earlier
    // tap is not repeated.
    script.Apply(0.55, sinks);
    EXPECT_EQ(seen, (std::vector<std::string>{"tap Canvas/Go", "joy 1", "joy 0", "walk KitchenA_A/unlock"}));
    EXPECT_FALSE(script.Finished());
    script.Apply(0.7, sinks);
    EXPECT_EQ(seen.back(), "walk 3,-2");
    EXPECT_TRUE(script.Finished());
}

TEST(InputScriptTest, RejectsMalformedScriptsWithThePathOfTheFault) {
    // Starts at "/walkTo" so that each case can put the file name and the event's index in front,
    // as in "in.json: /1" for a fault in the second event.
    const std::string walkError =
        "/walkTo: expected a point [x, y] or a place \"<key>/<place>\" with <place> one of unlock, playerTrade, "
        "npcTrade, payment, centre, upgrade";
    // Each text holds one fault, and the message must match to the letter. The number cases differ
    // by range: 1e39 and 1e300 are valid doubles but too large for a float, so they fail as a bad
    // [x, y], while 1e400 does not even fit a double and gets a message of its own, whatever key
    // it stands under.
    struct Case {
        const char* text;
        std::string error;
    } cases[] = {
        {"{}", "in.json: /: expected an array of events"},
        {"[{\"joystick\": [1, 0]}]", "in.json: /0/t: expected a number of seconds >= 0"},
        {"[{\"t\": -1, \"joystick\": [1, 0]}]", "in.json: /0/t: expected a number of seconds >= 0"},
        {"[{\"t\": 1, \"joystick\": [1]}]", "in.json: /0/joystick: expected [x, y]"},
        {"[{\"t\": 1, \"joystick\": [1e39, 0]}]", "in.json: /0/joystick: expected [x, y]"},
        {"[{\"t\": 1, \"tap\": 3}]", "in.json: /0/tap: expected an object path"},
        {"[{\"t\": 1}]", "in.json: /0: expected \"joystick\", \"tap\" or \"walkTo\""},
        {"[{\"t\": 1, \"joystick\": [1e300, 0]}]", "in.json: /0/joystick: expected [x, y]"},
        {"[{\"t\": 1e400, \"joystick\": [1, 0]}]",
         "in.json: /0/t: expected a number within the range of a double, got 1e400"},
        // A key with a line break in the path of the fault: the error stays one line.
        {"[{\"t\": 1, \"x\\ny\": 1e400}]",
         "in.json: /0/x\\u000ay: expected a number within the range of a double, got 1e400"},
        {"[1,",
         "in.json: invalid JSON at line 1, column 4: syntax error while parsing value - unexpected end of "
         "input; expected '[', '{', or a literal"},
        {"[{\"t\": 0, \"tap\": \"A\"}, {\"t\": 1, \"walkTo\": [1, \"2\"]}]", "in.json: /1" + walkError},
        {"[{\"t\": 1, \"walkTo\": [1e300, 0]}]", "in.json: /0" + walkError},
        {"[{\"t\": 1, \"walkTo\": \"KitchenA_A/door\"}]", "in.json: /0" + walkError},
        {"[{\"t\": 1, \"walkTo\": \"KitchenA_A\"}]", "in.json: /0" + walkError},
        {"[{\"t\": 1, \"walkTo\": \"/unlock\"}]", "in.json: /0" + walkError},
        {"[{\"t\": 1, \"walkTo\": \"../KitchenA_A/unlock\"}]", "in.json: /0" + walkError},
        {"[{\"t\": 1, \"walkTo\": {\"x\": 1}}]", "in.json: /0" + walkError},
    };
    // A new script and error string for each case keep one failure from colouring the next.
    for (const auto& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, "in.json", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(InputScriptTest, APlaceTheStageLacksNamesTheFirstEventOfTheFile) {
    InputScript script;
    std::string error;
    // File order and time order differ: the file's first bad event is named.
    ASSERT_TRUE(script.Parse(R"([{"t": 5, "walkTo": "StandZ_Z/playerTrade"}, {"t": 1, "walkTo": "KitchenA_A/unlock"},
                                 {"t": 0, "walkTo": "Nowhere/centre"}, {"t": 2, "walkTo": [1, 1]}])",
                             "in.json", error));
    // Stands in for the stage and knows a single place. By time, "Nowhere/centre" at 0 would be
    // the first unknown one; by file order it is "StandZ_Z/playerTrade" at index 0.
    auto known = [](const std::string& name) { return name == "KitchenA_A/unlock"; };
    EXPECT_FALSE(script.CheckPlaces(known, error));
    EXPECT_EQ(error, "in.json: /0/walkTo: this stage has no place \"StandZ_Z/playerTrade\"");

    // Parsing again replaces the earlier events; if they were kept, the unknown places would still
    // fail the check. The event with a plain point passes because it has no name to look up.
    ASSERT_TRUE(
        script.Parse(R"([{"t": 1, "walkTo": "KitchenA_A/unlock"}, {"t": 2, "walkTo": [1, 1]}])", "in.json", error));
    EXPECT_TRUE(script.CheckPlaces(known, error));
}

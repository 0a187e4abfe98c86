#include <gtest/gtest.h>

#include "App/InputScript.h"

using App::InputScript;

TEST(InputScriptTest, AppliesEventsInTheFirstFrameThatReachesTheirTime) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"([{"t": 0.5, "joystick": [1, 0]}, {"t": 0.1, "tap": "Canvas/Go"},
                                 {"t": 0.5, "joystick": [0, 0]}])",
                             "in.json", error))
        << error;
    std::vector<std::string> seen;
    InputScript::Sinks sinks{[&](Engine::Vector2 d) { seen.push_back("joy " + std::to_string(int(d.x))); },
                             [&](const std::string& p) { seen.push_back("tap " + p); }};
    script.Apply(0.0, sinks);
    EXPECT_TRUE(seen.empty());
    script.Apply(0.1, sinks);
    EXPECT_EQ(seen, (std::vector<std::string>{"tap Canvas/Go"}));
    script.Apply(0.55, sinks);
    EXPECT_EQ(seen, (std::vector<std::string>{"tap Canvas/Go", "joy 1", "joy 0"}));
    EXPECT_TRUE(script.Finished());
}

TEST(InputScriptTest, RejectsMalformedScriptsWithThePathOfTheFault) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{}", "in.json: /: expected an array of events"},
        {"[{\"joystick\": [1, 0]}]", "in.json: /0/t: expected a number of seconds >= 0"},
        {"[{\"t\": 1, \"joystick\": [1]}]", "in.json: /0/joystick: expected [x, y]"},
        {"[{\"t\": 1, \"tap\": 3}]", "in.json: /0/tap: expected an object path"},
        {"[{\"t\": 1}]", "in.json: /0: expected \"joystick\" or \"tap\""},
        {"[{\"t\": 1, \"joystick\": [1e300, 0]}]", "in.json: /0/joystick: expected [x, y]"},
        {"[{\"t\": 1e400, \"joystick\": [1, 0]}]",
         "in.json: /0/t: expected a number within the range of a double, got 1e400"},
        // A key with a line break in the path of the fault: the error stays one line.
        {"[{\"t\": 1, \"x\\ny\": 1e400}]",
         "in.json: /0/x\\u000ay: expected a number within the range of a double, got 1e400"},
        {"[1,",
         "in.json: invalid JSON at line 1, column 4: syntax error while parsing value - unexpected end of "
         "input; expected '[', '{', or a literal"},
    };
    for (const auto& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, "in.json", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

#pragma once
// The command line: the project's own interface for players, tests and tools. Keep it stable.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace App {

struct AppOptions {
    bool headless = false;
    std::optional<double> seconds;  // run this many game seconds, then quit
    float dt = 1.f / 60.f;          // fixed frame delta of headless and offscreen runs
    uint64_t seed = 1;
    bool validateContent = false;
    std::string contentDir = "content";
    std::string saveDir;     // empty: the user's data folder
    std::string scene;       // empty: the game's first stage
    std::string screenshot;  // PNG written at the end of the run
    std::string input;       // JSON script of timed joystick/tap events
    std::string dump;        // JSON state dump written at the end of the run
    // Recording and replay (RecordSession.h).
    std::string record;  // every frame's delta and input event written here
    std::string replay;  // a recording played back headless
    bool autoplay = false;   // the bot plays
    int autoplayUnlocks = 0; // the bot quits once this many pads of the unlock list are open (0: never)
    bool soak = false;       // with the bot: check the run's balances every game minute
};

// Parses argv. Returns an exit code when the program should stop at once (--help,
// --version, a bad option), with the text already printed. A bad option gets CLI11's code for
// its kind of usage error (105 for a value out of range, 109 for an unknown option, ...).
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

// A seed as the command line takes it: decimal digits only, 0 to 2^64 - 1; nothing otherwise
// (a sign, a space, another base, a value that would wrap).
std::optional<std::uint64_t> ParseSeed(std::string_view text);

}  // namespace App

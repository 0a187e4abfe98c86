#include "App/AppOptions.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <system_error>

namespace App {

namespace {

// Without --content an installed game uses the content installed with it (a `content`
// folder wherever it is started from is not its own). Otherwise the game looks for `content`
// in the working folder, then beside the executable and one folder up (a build folder inside
// the checkout), so `build/cannery` starts from anywhere.
std::string DefaultContentDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
#ifdef CANNERY_CONTENT_FROM_BIN
    if (!ec)
        if (const fs::path installed = (exe.parent_path() / CANNERY_CONTENT_FROM_BIN).lexically_normal();
            fs::is_directory(installed / "templates", ec))
            return installed.string();
#endif
    if (fs::is_directory("content", ec)) return "content";
    if (!exe.empty())
        for (const fs::path& candidate : {exe.parent_path() / "content", exe.parent_path().parent_path() / "content"})
            if (fs::is_directory(candidate, ec)) return candidate.string();
    return "content";
}

// A number written out in full that lies in [min, max] (or (min, max] with `minIncluded`
// false). strtod alone would take "nan", "inf" and "1e400" (as infinity), and every range
// test passes NaN.
CLI::Validator FiniteNumber(double min, double max, bool minIncluded, const std::string& description) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            errno = 0;
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            const bool whole = !text.empty() && end == text.c_str() + text.size();
            if (!whole || errno == ERANGE || !std::isfinite(v) || (minIncluded ? v < min : v <= min) || v > max)
                return "expected " + description + ", got \"" + text + "\"";
            return {};
        },
        description);
}

}  // namespace

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    // Digits only: from_chars would stop at a sign or a space and say nothing of it.
    if (text.empty() || text.size() > 20) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;  // above 2^64 - 1
    return value;
}

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
    CLI::App cli{"Cannery Village: hunt fruit, cook cans, run the village shop."};
    cli.set_version_flag("--version", std::string("cannery ") + CANNERY_VERSION);
    cli.add_flag("--headless", o.headless, "Run without window, renderer or audio, at a fixed frame delta");
    cli.add_option("--seconds", o.seconds, "Quit after this many seconds of game time")
        ->check(FiniteNumber(0.0, std::numeric_limits<double>::max(), true, "a number of seconds, 0 or more"));
    cli.add_option("--dt", o.dt, "Fixed frame delta for headless and offscreen runs (default 1/60)")
        ->check(FiniteNumber(0.0001, 1.0, true, "a frame delta from 0.0001 to 1 second"));
    std::string seed;
    cli.add_option("--seed", seed, "Seed of the game's random generator (a whole number, 0 to 2^64 - 1)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return ParseSeed(text) ? std::string()
                                       : "expected a whole number from 0 to 18446744073709551615, "
                                         "got \"" +
                                             text + "\"";
            },
            "SEED"));
    cli.add_flag("--validate-content", o.validateContent, "Load all content, print the errors or 'content OK', exit");
    CLI::Option* content =
        cli.add_option("--content", o.contentDir,
                       "Content folder (default: content here, else beside the executable or one folder up)");
    // An empty name would mean the user's own data folder, which a run that names a folder of
    // its own must never touch.
    cli.add_option("--save-dir", o.saveDir, "Folder of save.json and settings.json (default: the user's data folder)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string { return text.empty() ? "expected a folder, got an empty name" : ""; },
            "FOLDER"));
    cli.add_option("--scene", o.scene, "Scene to open instead of the first stage (for example: showcase)");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame as PNG (works without a display)");
    CLI::Option* input = cli.add_option("--input", o.input, "JSON array of timed input events to play");
    cli.add_option("--dump", o.dump, "Write a JSON dump of the game state at the end of the run");
    // Recording and replay: a replay takes its seed, scene, input and frames from the file.
    CLI::Option* record =
        cli.add_option("--record", o.record, "Write every frame's delta and input event to this file (any run)");
    CLI::Option* replay = cli.add_option("--replay", o.replay,
                   "Play a recording back headless from the save it started with, and compare the end state")
        ->excludes(record)
        ->excludes("--input")
        ->excludes("--seed")
        ->excludes("--scene")
        ->excludes("--seconds")
        ->excludes("--dt");
    CLI::Option* autoplay =
        cli.add_flag("--autoplay", o.autoplay, "Let the bot play: it walks with the joystick and taps, as a player would, through both stages");
    cli.add_option("--autoplay-unlocks", o.autoplayUnlocks,
                   "With --autoplay: quit once this many pads are open, counted over the stages the run plays (the "
                   "village's nine, then the bay's); without it the bot quits at the end of the bay (every pad "
                   "open, every quest list paid)")
        ->check(CLI::Range(0, 1000))
        ->needs(autoplay);
    autoplay->excludes(input)->excludes(replay);  // one hand on the stick
    cli.add_flag("--soak", o.soak,
                 "With --autoplay: check every game minute that nothing appears or vanishes; a failed check "
                 "stops the run with exit code 5, the frame, the seed and the dump")
        ->needs(autoplay);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (!seed.empty()) o.seed = *ParseSeed(seed);
    if (content->count() == 0) o.contentDir = DefaultContentDir();
    return std::nullopt;
}

}  // namespace App

#include "App/AppOptions.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <system_error>

namespace App {

namespace {

// Without --content the game looks for `content` in the working folder, then beside the
// executable and one folder up (a build folder inside the checkout), so `build/cannery`
// starts from anywhere.
std::string DefaultContentDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory("content", ec)) return "content";
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (const fs::path& candidate : {exe.parent_path() / "content", exe.parent_path().parent_path() / "content"})
            if (fs::is_directory(candidate, ec)) return candidate.string();
    return "content";
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
    CLI::App cli{"Cannery Village: hunt fruit, cook cans, run the village shop."};
    cli.set_version_flag("--version", std::string("cannery ") + CANNERY_VERSION);
    cli.add_flag("--headless", o.headless, "Run without window, renderer or audio, at a fixed frame delta");
    cli.add_option("--seconds", o.seconds, "Quit after this many seconds of game time")->check(CLI::NonNegativeNumber);
    cli.add_option("--dt", o.dt, "Fixed frame delta for headless and offscreen runs (default 1/60)")
        ->check(CLI::Range(0.0001, 1.0));
    cli.add_option("--seed", o.seed, "Seed of the game's random generator");
    cli.add_flag("--validate-content", o.validateContent, "Load all content, print the errors or 'content OK', exit");
    CLI::Option* content =
        cli.add_option("--content", o.contentDir,
                       "Content folder (default: content here, else beside the executable or one folder up)");
    cli.add_option("--save-dir", o.saveDir, "Folder of save.json and settings.json (default: the user's data folder)");
    cli.add_option("--scene", o.scene, "Scene to open instead of the first stage (for example: showcase)");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame as PNG (works without a display)");
    cli.add_option("--input", o.input, "JSON array of timed input events to play");
    cli.add_option("--dump", o.dump, "Write a JSON dump of the game state at the end of the run");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (content->count() == 0) o.contentDir = DefaultContentDir();
    return std::nullopt;
}

}  // namespace App

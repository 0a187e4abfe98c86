// The game started on a save folder whose save, settings or preferences name holds something
// else than the game's file: a link to a text file of the user's, a link to nowhere, a FIFO.
// The start neither blocks nor follows the link; the good backup beside it is played, and the
// user's entry and whatever it leads to are left exactly as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Storage/TempFolder.h"
#include "Managers/SaveRecord.h"
#include "Support/CanneryProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Entry {
    const char* name;
    // Plants the entry at `at`; `outside` is a folder beside the save folder.
    std::function<void(const fs::path& at, const fs::path& outside)> plant;
};

const Entry kEntries[] = {
    {"a link to a text file",
     [](const fs::path& at, const fs::path& outside) {
         StorageTest::WriteBytes(outside / "diary.txt", "dear diary\n");
         fs::create_symlink(outside / "diary.txt", at);
     }},
    {"a link to a missing file",
     [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside / "gone" / "save.json", at); }},
    {"a FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
};

// The game with a time limit: a start that blocks is killed and shows as exit code 124.
TestSupport::ProcessResult RunWithLimit(const std::string& arguments) {
    TestSupport::ProcessResult r;
    FILE* pipe = popen(("timeout -k 5 60 \"" CANNERY_BINARY "\" " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// What the folder beside the saves holds, file by file, and what the entry is.
std::string Describe(const fs::path& at, const fs::path& outside) {
    std::string out;
    std::error_code ec;
    const auto status = fs::symlink_status(at, ec);
    out += std::to_string(static_cast<int>(status.type()));
    if (fs::is_symlink(status)) out += " -> " + fs::read_symlink(at, ec).string();
    for (fs::recursive_directory_iterator it(outside, ec), end; !ec && it != end; it.increment(ec))
        out += "\n" + it->path().string() + ": " + StorageTest::ReadBytes(it->path());
    return out;
}

TEST(SaveFaultEntry, TheGameStartsOnTheBackupAndLeavesTheEntryAsItWas) {
    SaveRecord saved;
    saved.Gold = 555;
    const std::string backup = json{{"SaveRecord", saved}}.dump();
    struct Name {
        const char* file;
        int exitCode;  // 4 while the save cannot be written
    };
    for (const Name name : {Name{"save.json", 4}, Name{"settings.json", 0}, Name{"preferences.json", 0}}) {
        for (const Entry& entry : kEntries) {
            SCOPED_TRACE(std::string(name.file) + " is " + entry.name);
            StorageTest::TempFolder root;
            const fs::path saves = root.path / "saves", outside = root.path / "outside";
            fs::create_directories(saves);
            fs::create_directories(outside);
            const fs::path at = saves / name.file;
            entry.plant(at, outside);
            StorageTest::WriteBytes(saves / "save.json.bak", backup);
            StorageTest::WriteBytes(saves / "settings.json.bak", R"({"unlock_sale": 1})");
            const std::string before = Describe(at, outside);

            const TestSupport::ProcessResult run =
                RunWithLimit("--headless --seconds 2 --content \"" CANNERY_SOURCE_DIR "/content\" --save-dir \"" +
                             saves.string() + "\" --dump \"" + (root.path / "dump.json").string() + "\"");
            ASSERT_EQ(run.exitCode, name.exitCode) << run.output.substr(0, 3000);
            std::ifstream in(root.path / "dump.json");
            const json dump = json::parse(in, nullptr, false);
            ASSERT_TRUE(dump.is_object()) << run.output.substr(0, 3000);
            EXPECT_EQ(dump["gold"], 555) << "the good backup beside the entry is played";
            EXPECT_EQ(dump["workers"]["cashier"], true) << "the settings' good backup is used";
            EXPECT_NE(run.output.find(std::string(name.file) + " is "), std::string::npos) << run.output.substr(0, 3000);
            EXPECT_NE(run.output.find("left as it is"), std::string::npos) << run.output.substr(0, 3000);
            EXPECT_EQ(Describe(at, outside), before) << "the entry or what it leads to was changed";
            EXPECT_FALSE(fs::exists(outside / "gone")) << "folders were made where the link leads";
        }
    }
}

// Ctrl+C, a kill and a closed terminal all end a run through the quit save, whenever they come.
TEST(SaveFaultSignal, EachStopSignalEndsTheRunWithTheQuitSave) {
    for (const char* signal : {"INT", "TERM", "HUP"}) {
        SCOPED_TRACE(signal);
        StorageTest::TempFolder root;
        const fs::path saves = root.path / "saves";
        const std::string script = "\"" CANNERY_BINARY "\" --headless --seconds 100000 --content \"" CANNERY_SOURCE_DIR
                                   "/content\" --save-dir \"" + saves.string() + "\" > \"" +
                                   (root.path / "log").string() + "\" 2>&1 & pid=$!; sleep 2; kill -" + signal +
                                   " $pid; wait $pid; echo $?";
        FILE* pipe = popen(("timeout -k 5 60 sh -c '" + script + "'").c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[64] = {};
        const size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
        pclose(pipe);
        const std::string log = StorageTest::ReadBytes(root.path / "log");
        EXPECT_EQ(std::string(buffer, n), "0\n") << log.substr(0, 3000);
        EXPECT_NE(log.find("Saving the game (quit)"), std::string::npos) << log.substr(0, 3000);
        const json saved = json::parse(StorageTest::ReadBytes(saves / "save.json"), nullptr, false);
        EXPECT_TRUE(saved.is_object() && saved.contains("SaveRecord")) << log.substr(0, 3000);
    }
}

}  // namespace

// The game on a disk that cannot take its save: a full disk (a small tmpfs, filled up) and a
// read-only save folder. The save on disk never shrinks, the notice shows and the game plays
// on. The disks are mounted in a mount namespace of the test's own, so nothing is left mounted
// whatever happens; a machine that allows no such namespace skips the tests and says why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Engine/Storage/TempFolder.h"
#include "Managers/SaveRecord.h"
#include "Support/CanneryProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// How to run a shell script with mounts of its own: as root a mount namespace is enough,
// elsewhere a user namespace maps the user to root inside it. Nothing when neither works.
std::optional<std::string> PrivateMounts() {
    static const std::optional<std::string> prefix = []() -> std::optional<std::string> {
        for (const char* unshare : {"unshare -m", "unshare -rm"}) {
            const std::string probe = std::string(unshare) +
                                      " sh -c 'd=$(mktemp -d) && mount -t tmpfs -o size=64k tmpfs \"$d\" && "
                                      "umount \"$d\"; s=$?; rmdir \"$d\"; exit $s' >/dev/null 2>&1";
            if (std::system(probe.c_str()) == 0) return std::string(unshare);
        }
        return std::nullopt;
    }();
    return prefix;
}

std::string Q(const fs::path& p) { return "'" + p.string() + "'"; }

class SaveFault : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PrivateMounts())
            GTEST_SKIP() << "this machine lets the test mount no small tmpfs (it needs root, or unprivileged user "
                            "namespaces with unshare); the full-disk and read-only tests are skipped";
        fs::create_directories(dir.path / "disk");
        fs::create_directories(dir.path / "out");
        // A save of a good size, so a disk with a few pages free holds part of a new one but not all.
        SaveRecord record;
        record.Gold = 4321;
        record.CurrentPlayerExp = 987654321;
        for (int i = 0; i < 3000; ++i) record.PopUpTutorialClear[i] = i % 2 == 0;
        planted = json{{"SaveRecord", record}}.dump();
        StorageTest::WriteBytes(dir.path / "planted.json", planted);
        // After the first autosave has failed the player walks on.
        StorageTest::WriteBytes(dir.path / "input.json",
                                R"([{"t": 70, "joystick": [1, 0]}, {"t": 71.5, "joystick": [0, 0]}])");
    }

    // Mounts a 1 MiB tmpfs at disk/, lays the save on it, runs `prepare`, then the game for
    // 150 game seconds (two failing autosaves and a failing quit save), and copies what the
    // disk holds afterwards to out/.
    void Run(const std::string& prepare) {
        const fs::path d = dir.path;
        const std::string script =
            "set -u\n"
            "mount -t tmpfs -o size=1m tmpfs " +
            Q(d / "disk") +
            " || exit 90\n"
            "cp " +
            Q(d / "planted.json") + " " + Q(d / "disk" / "save.json") + " || exit 91\n" + prepare + "\n" +
            "\"" CANNERY_BINARY "\" --headless --seconds 150 --content " + Q(fs::path(CANNERY_SOURCE_DIR) / "content") +
            " --save-dir " + Q(d / "disk") + " --input " + Q(d / "input.json") + " --dump " +
            Q(d / "out" / "dump.json") + " > " + Q(d / "out" / "log") +
            " 2>&1\n"
            "echo $? > " +
            Q(d / "out" / "rc") +
            "\n"
            "ls -a " +
            Q(d / "disk") + " > " + Q(d / "out" / "files") +
            "\n"
            "cp " +
            Q(d / "disk" / "save.json") + " " + Q(d / "out" / "save.json") +
            "\n"
            "exit 0\n";
        StorageTest::WriteBytes(d / "script.sh", script);
        const int status = std::system((*PrivateMounts() + " sh " + Q(d / "script.sh")).c_str());
        ASSERT_EQ(status, 0) << "the private disk could not be set up";
        log = StorageTest::ReadBytes(d / "out" / "log");
        rc = std::atoi(StorageTest::ReadBytes(d / "out" / "rc").c_str());
        files = StorageTest::ReadBytes(d / "out" / "files");
        std::ifstream in(d / "out" / "dump.json");
        dump = json::parse(in, nullptr, false);
    }

    void ExpectTheSaveKeptTheNoticeShownAndThePlayOn(const std::string& reason) {
        EXPECT_EQ(rc, 4) << "a run whose last save failed ends with 4\n" << log.substr(0, 3000);
        const std::string after = StorageTest::ReadBytes(dir.path / "out" / "save.json");
        EXPECT_GE(after.size(), planted.size()) << "the save on disk shrank";
        EXPECT_EQ(after, planted) << "the save on disk was changed by writes that failed";
        EXPECT_NE(log.find("could not write save"), std::string::npos) << log.substr(0, 3000);
        EXPECT_NE(log.find(reason), std::string::npos) << log.substr(0, 3000);
        EXPECT_EQ(files.find(".tmp"), std::string::npos) << "a failed write left its temporary file:\n" << files;
        ASSERT_TRUE(dump.is_object()) << "no state dump\n" << log.substr(0, 3000);
        EXPECT_EQ(dump["save"]["failing"], true);
        EXPECT_EQ(dump["save"]["noticeShown"], true) << "the player is not told that saving fails";
        // The run went the whole way, and the joystick still moved the player after the failures.
        EXPECT_EQ(dump["frames"], 9000);
        EXPECT_GT(dump["player"]["position"][0].get<double>(), 5.0) << dump["player"].dump();
        // What was played stays in memory for the next save that works.
        EXPECT_EQ(dump["saveRecord"]["Gold"], 4321);
        EXPECT_EQ(dump["saveRecord"]["CurrentPlayerExp"], 987654321);
    }

    StorageTest::TempFolder dir;
    std::string planted, log, files;
    int rc = -1;
    json dump;
};

TEST_F(SaveFault, OnAFullDiskTheSaveNeverShrinksTheNoticeShowsAndTheGameRunsOn) {
    struct Case {
        const char* name;
        std::string prepare;
    };
    const fs::path disk = dir.path / "disk";
    const Case cases[] = {
        {"not a byte free", "dd if=/dev/zero of=" + Q(disk / "filler") + " bs=4k 2>/dev/null; true"},
        // Room for the start of a new save, not for all of it: the write fails half way.
        {"a few pages free", "dd if=/dev/zero of=" + Q(disk / "room") +
                                 " bs=4k count=4 2>/dev/null && "
                                 "dd if=/dev/zero of=" +
                                 Q(disk / "filler") + " bs=4k 2>/dev/null; rm " + Q(disk / "room")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(c.prepare);
        ExpectTheSaveKeptTheNoticeShownAndThePlayOn("No space left on device");
    }
}

// A save with fields missing is used with repairs and a copy of it is kept aside as it was. On a
// full disk that copy cannot be made whole, and half a copy is not left to pass for it.
TEST_F(SaveFault, OnAFullDiskADamagedSaveLeavesNoHalfCopyAside) {
    json damaged = json::parse(planted);
    for (const char* field : {"Diamond", "RedGem", "QuestClearStatuses"}) damaged["SaveRecord"].erase(field);
    planted = damaged.dump();
    StorageTest::WriteBytes(dir.path / "planted.json", planted);
    Run("dd if=/dev/zero of=" + Q(dir.path / "disk" / "filler") + " bs=4k 2>/dev/null; true");
    EXPECT_EQ(StorageTest::ReadBytes(dir.path / "out" / "save.json"), planted);
    EXPECT_NE(log.find("could not keep a copy of"), std::string::npos) << log.substr(0, 3000);
    EXPECT_EQ(files.find(".corrupt-"), std::string::npos) << "a copy cut short was left aside:\n" << files;
    EXPECT_EQ(dump["saveRecord"]["Gold"], 4321) << "the damaged save's good fields are used";
    EXPECT_EQ(dump["save"]["noticeShown"], true);
}

// The screenshot onto a disk too small for it: the run says so and fails, and no cut-off image
// is left to pass for the screenshot. Saves go elsewhere, so only the image meets the full disk.
TEST_F(SaveFault, AScreenshotOntoAFullDiskFailsAndLeavesNoCutOffImage) {
    const fs::path d = dir.path, shots = d / "shots";
    fs::create_directories(shots);
    struct Case {
        const char* name;
        const char* fill;  // what is written onto the 64 KiB disk first
    };
    for (const Case c : {Case{"not a byte free", "bs=4k"}, Case{"room for part of it", "bs=4k count=4"}}) {
        SCOPED_TRACE(c.name);
        const std::string script =
            "set -u\nmount -t tmpfs -o size=64k tmpfs " + Q(shots) +
            " || exit 90\n"
            "dd if=/dev/zero of=" +
            Q(shots / "filler") + " " + c.fill +
            " 2>/dev/null\n"
            "\"" CANNERY_BINARY "\" --headless --seconds 0.2 --content " +
            Q(fs::path(CANNERY_SOURCE_DIR) / "content") + " --save-dir " + Q(d / "disk") + " --screenshot " +
            Q(shots / "shot.png") + " > " + Q(d / "out" / "log") + " 2>&1\necho $? > " + Q(d / "out" / "rc") +
            "\nls -a " + Q(shots) + " > " + Q(d / "out" / "files") + "\nexit 0\n";
        StorageTest::WriteBytes(d / "shot.sh", script);
        ASSERT_EQ(std::system((*PrivateMounts() + " sh " + Q(d / "shot.sh")).c_str()), 0);
        const std::string output = StorageTest::ReadBytes(d / "out" / "log");
        EXPECT_EQ(std::atoi(StorageTest::ReadBytes(d / "out" / "rc").c_str()), 1) << output.substr(0, 3000);
        EXPECT_NE(output.find("Screenshot cannot be written"), std::string::npos) << output.substr(0, 3000);
        EXPECT_EQ(output.find("Wrote the screenshot"), std::string::npos) << output.substr(0, 3000);
        EXPECT_EQ(StorageTest::ReadBytes(d / "out" / "files").find("shot.png"), std::string::npos)
            << "a cut-off image was left";
    }
}

TEST_F(SaveFault, InAReadOnlySaveFolderTheSaveStaysTheNoticeShowsAndTheGameRunsOn) {
    Run("mount -o remount,ro " + Q(dir.path / "disk") + " || exit 92");
    ExpectTheSaveKeptTheNoticeShownAndThePlayOn("Read-only file system");
    // Nothing could be set aside or cleaned up, and nothing was lost for it.
    EXPECT_EQ(log.find("kept aside"), std::string::npos) << log.substr(0, 3000);
}

}  // namespace

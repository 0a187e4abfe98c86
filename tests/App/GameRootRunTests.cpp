// The game root through the command line: a first run creates the record, later runs keep it,
// the autosave and the quit both write it, a broken save is kept aside, a failed last save
// ends the run with an error, and a kill at any moment leaves a whole save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "Engine/Storage/SaveStore.h"
#include "Managers/GameManager.h"
#include "Managers/SaveRecord.h"
#include "Support/CanneryProcess.h"

namespace fs = std::filesystem;
using TestSupport::RunCannery;

namespace {

// Runs the real binary headless and judges it by its exit code, its log text and the files it
// leaves in the save folder. The fixture's content folder stays empty, so these checks don't lean
// on the stage's data. Tests that need a certain starting point write save.json or its backup
// before the run, and Record reads the result afterwards. The kill test forks the game itself,
// because it has to stop it at a moment of its own choosing, and reads the files back through the
// game's own SaveStore and SaveRecord.
class GameRootRun : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("cannery-root-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir / "content");
        fs::create_directories(_dir / "save");
    }
    void TearDown() override { fs::remove_all(_dir); }

    TestSupport::ProcessResult Run(double seconds) {
        return RunCannery("--headless --seconds " + std::to_string(seconds) + " --content \"" +
                          (_dir / "content").string() + "\" --save-dir \"" + (_dir / "save").string() + "\"");
    }
    nlohmann::json Record() {
        std::ifstream in(_dir / "save" / "save.json");
        // Both parse and at throw, so a missing, cut-off or unwrapped save fails the test instead
        // of passing for an empty record.
        return nlohmann::json::parse(in).at("SaveRecord");
    }
    fs::path _dir;
};

TEST_F(GameRootRun, FirstRunCreatesTheRecordAndLaterRunsKeepIt) {
    auto first = Run(1);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    nlohmann::json record = Record();
    EXPECT_EQ(record.at("Gold"), 200);
    EXPECT_EQ(record.at("CurrentPlayerLevel"), 1);
    // Pins the number of top-level fields in the record: adding or dropping a saved field fails
    // here until the count is updated too.
    EXPECT_EQ(record.size(), 45u);

    // A later run starts from what is on disk.
    record["Gold"] = 777;
    {
        nlohmann::json root;
        root["SaveRecord"] = record;
        std::ofstream(_dir / "save" / "save.json") << root.dump();
    }
    auto second = Run(1);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // 777 differs from the 200 a fresh record starts with, so a run that ignored the file would be
    // noticed.
    EXPECT_EQ(Record().at("Gold"), 777);
}

TEST_F(GameRootRun, AMinuteOfPlaySavesOnceByTimerAndOnceOnQuit) {
    // One second past the minute: long enough for the timer to fire once, far too short for a
    // second time.
    auto r = Run(61);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(TestSupport::CountOccurrences(r.output, "Saving the game (autosave)"), 1u) << r.output;
    EXPECT_EQ(TestSupport::CountOccurrences(r.output, "Saving the game (quit)"), 1u) << r.output;
    EXPECT_GE(TestSupport::CountOccurrences(r.output, "Saved the game to"), 1u) << r.output;
}

TEST_F(GameRootRun, ABrokenSaveIsKeptAsideAndTheRunStartsFresh) {
    std::ofstream(_dir / "save" / "save.json") << "{\"SaveRecord\": {\"Gold\": ";  // cut off mid-write
    auto r = Run(0.5);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Record().at("Gold"), 200);
    // Only the start of the name is checked, by rfind at position 0; whatever follows the prefix
    // is left open.
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(_dir / "save"))
        keptAside |= entry.path().filename().string().rfind("save.json.corrupt-", 0) == 0;
    EXPECT_TRUE(keptAside);
    EXPECT_NE(r.output.find("kept aside as"), std::string::npos) << r.output;
}

TEST_F(GameRootRun, ASaveNestedTooDeepToReadFallsBackToTheBackup) {
    nlohmann::json good = {{"SaveRecord", SaveRecord{}}};
    good["SaveRecord"]["Gold"] = 4321;
    std::ofstream(_dir / "save" / "save.json.bak") << good.dump();
    // The brackets balance, so the text is well-formed JSON and depth is the one reason to refuse
    // it. Gold is 1 here and 4321 in the backup, which tells the two files apart afterwards.
    std::ofstream(_dir / "save" / "save.json")
        << R"({"SaveRecord": {"Gold": 1, "x": )" + std::string(60000, '[') + std::string(60000, ']') + "}}";
    auto r = Run(0.5);
    ASSERT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
    EXPECT_EQ(Record().at("Gold"), 4321);
    EXPECT_NE(r.output.find("nested deeper than"), std::string::npos) << r.output.substr(0, 2000);
}

TEST_F(GameRootRun, ARunWhoseLastSaveFailedEndsWithExitCodeFour) {
    // A plain file in the path stops the save folder from being created whatever rights the user
    // running the tests has, which a write-protected folder would not do for root.
    std::ofstream(_dir / "not-a-folder") << "a file where the save folder should go";
    auto r = RunCannery("--headless --seconds 0.5 --content \"" + (_dir / "content").string() + "\" --save-dir \"" +
                        (_dir / "not-a-folder" / "save").string() + "\"");
    EXPECT_EQ(r.exitCode, 4) << r.output;
    EXPECT_NE(r.output.find("could not write save"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("the last save could not be written"), std::string::npos) << r.output;
}

// The real game, killed at random moments while it saves back to back (a save every 60
// frames of a second each): save.json or a backup must always load whole, marker included.
TEST_F(GameRootRun, KillingTheGameAtAnyMomentLeavesAWholeSave) {
    SaveRecord marked;
    marked.Diamond = 4242;
    marked.Gold = 777;
    std::ofstream(_dir / "save" / "save.json") << nlohmann::json{{"SaveRecord", marked}}.dump();
    // Built before the fork and kept alive across it, so the child can hand their c_str() pointers
    // straight to execl.
    const std::string content = (_dir / "content").string(), save = (_dir / "save").string();

    // The fixed seed repeats the same delays on each run of the test, though where in a save a
    // kill lands still depends on the machine.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayMs(30, 200);
    int cutMidWrite = 0;
    // All cycles share one save folder, so each start also has to cope with whatever the previous
    // kill left there.
    for (int cycle = 0; cycle < 30; ++cycle) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The huge number of seconds keeps the game from finishing before it is killed. Should
        // execl fail, _exit leaves without running the test program's own clean-up, and the
        // WIFSIGNALED check then reports the cycle.
        if (child == 0) {
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
            ::execl(CANNERY_BINARY, "cannery", "--headless", "--seconds", "1000000", "--dt", "1", "--content",
                    content.c_str(), "--save-dir", save.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        ::kill(child, SIGKILL);
        // SIGKILL can't be caught, so the game gets no last save. Waiting for the child also makes
        // sure nothing writes to the folder while the checks below read it.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself at cycle " << cycle;

        // A .tmp file left behind is the trace of a kill that landed inside a write.
        for (const auto& entry : fs::directory_iterator(_dir / "save"))
            cutMidWrite += entry.path().filename().string().find(".tmp") != std::string::npos;
        // A new store in each cycle knows only what is on disk. Falling back to the backup is as
        // good as loading save.json, as long as the record is whole.
        Engine::SaveStore store(_dir / "save");
        const auto result = store.LoadFile(&GameManager::ValidateSave);
        ASSERT_TRUE(result == Engine::SaveStore::LoadResult::Loaded ||
                    result == Engine::SaveStore::LoadResult::LoadedBackup)
            << "cycle " << cycle << ": " << static_cast<int>(result);
        std::vector<SaveRecord::FieldProblem> problems;
        const SaveRecord loaded = SaveRecord::Read(store.LoadValue("SaveRecord"), problems);
        // The list must be empty before the values below mean anything. front() is evaluated only
        // when the assertion fails, and then there is a first problem to show.
        ASSERT_TRUE(problems.empty()) << "cycle " << cycle << ": " << problems.front().Text();
        ASSERT_EQ(loaded.Diamond, 4242) << "cycle " << cycle;
        ASSERT_EQ(loaded.Gold, 777) << "cycle " << cycle;
    }
    // Loading from the backup would pass the loop above even if save.json had been found broken,
    // so no file may have been set aside as corrupt either.
    for (const auto& entry : fs::directory_iterator(_dir / "save"))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    // Goes into the test report without being asserted, since timing decides how many kills hit a
    // write.
    RecordProperty("cut_mid_write", cutMidWrite);
}

// Started from some other folder without --content, the game finds the content of the
// checkout its build folder sits in instead of refusing to start.
TEST_F(GameRootRun, WithoutAContentOptionTheGameFindsTheContentBesideItsBuild) {
    // Two steps up from the binary: <checkout>/build/cannery gives <checkout>/content. A build
    // folder placed elsewhere has no content there, and the test is skipped.
    const fs::path checkoutContent = fs::path(CANNERY_BINARY).parent_path().parent_path() / "content";
    if (!fs::is_directory(checkoutContent)) GTEST_SKIP() << "the build folder is not inside the checkout";
    // The second argument is the folder the game is started in, so "." as the save folder means
    // the fixture's own, where save.json is looked for below.
    auto r = RunCannery("--headless --seconds 0.5 --save-dir .", (_dir / "save").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::exists(_dir / "save" / "save.json")) << r.output;
}

}  // namespace

// The game root through the command line: a first run creates the record, later runs keep it,
// the autosave and the quit both write it, and a broken save is kept aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Managers/SaveRecord.h"
#include "Support/CanneryProcess.h"

namespace fs = std::filesystem;
using TestSupport::RunCannery;

namespace {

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
    EXPECT_EQ(Record().at("Gold"), 777);
}

TEST_F(GameRootRun, AMinuteOfPlaySavesOnceByTimerAndOnceOnQuit) {
    auto r = Run(61);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(TestSupport::CountOccurrences(r.output, "Saved the game to"), 2u) << r.output;
}

TEST_F(GameRootRun, ABrokenSaveIsKeptAsideAndTheRunStartsFresh) {
    std::ofstream(_dir / "save" / "save.json") << "{\"SaveRecord\": {\"Gold\": ";  // cut off mid-write
    auto r = Run(0.5);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Record().at("Gold"), 200);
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
    std::ofstream(_dir / "save" / "save.json")
        << R"({"SaveRecord": {"Gold": 1, "x": )" + std::string(60000, '[') + std::string(60000, ']') + "}}";
    auto r = Run(0.5);
    ASSERT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
    EXPECT_EQ(Record().at("Gold"), 4321);
    EXPECT_NE(r.output.find("nested deeper than"), std::string::npos) << r.output.substr(0, 2000);
}

// Started from some other folder without --content, the game finds the content of the
// checkout its build folder sits in instead of refusing to start.
TEST_F(GameRootRun, WithoutAContentOptionTheGameFindsTheContentBesideItsBuild) {
    const fs::path checkoutContent = fs::path(CANNERY_BINARY).parent_path().parent_path() / "content";
    if (!fs::is_directory(checkoutContent)) GTEST_SKIP() << "the build folder is not inside the checkout";
    auto r = RunCannery("--headless --seconds 0.5 --save-dir .", (_dir / "save").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::exists(_dir / "save" / "save.json")) << r.output;
}

}  // namespace

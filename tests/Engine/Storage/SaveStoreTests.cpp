#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <limits>
#include <random>

#include "Engine/Core/Log.h"
#include "Engine/Storage/JsonFile.h"
#include "Engine/Storage/SaveStore.h"
#include "TempFolder.h"

using namespace Engine;
using namespace StorageTest;
using nlohmann::json;

namespace {

class SaveStoreTest : public ::testing::Test {
protected:
    void TearDown() override { JsonFile::SetFaultHookForTests({}); }
    TempFolder dir;
    std::filesystem::path saveFile() const { return dir.path / "save.json"; }
};

TEST_F(SaveStoreTest, ValuesSurviveAWriteAndAFreshLoad) {
    SaveStore store(dir.path);
    EXPECT_EQ(store.LoadFile(), SaveStore::LoadResult::NoFile);
    EXPECT_FALSE(store.HasKey("SaveRecord"));
    EXPECT_TRUE(store.LoadValue("SaveRecord").is_null());
    store.SaveValue("SaveRecord", json{{"Gold", 250}, {"Name", "ünïcode"}});
    store.SaveValue("Other", 3);
    ASSERT_TRUE(store.WriteFile());

    SaveStore again(dir.path);
    EXPECT_EQ(again.LoadFile(), SaveStore::LoadResult::Loaded);
    EXPECT_EQ(again.LoadValue("SaveRecord")["Gold"], 250);
    EXPECT_EQ(again.LoadValue("SaveRecord")["Name"], "ünïcode");
    EXPECT_EQ(again.LoadValue("Other"), 3);
}

TEST_F(SaveStoreTest, EachWriteKeepsThePreviousFileAsBackup) {
    SaveStore store(dir.path);
    store.SaveValue("n", 1);
    ASSERT_TRUE(store.WriteFile());
    store.SaveValue("n", 2);
    ASSERT_TRUE(store.WriteFile());
    EXPECT_EQ(json::parse(ReadBytes(dir.path / "save.json.bak"))["n"], 1);
    EXPECT_EQ(json::parse(ReadBytes(saveFile()))["n"], 2);
    EXPECT_TRUE(FilesStartingWith(dir.path, "save.json.tmp").empty());
}

struct BrokenCase {
    const char* label;
    std::string bytes;
};

class BrokenSaveTest : public SaveStoreTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSaveTest, IsKeptAsideAndTheGameStartsFresh) {
    const std::string bytes = GetParam().bytes;
    WriteBytes(saveFile(), bytes);
    LogCapture log;
    SaveStore store(dir.path);
    // The validator rejects a record whose Gold is not a number, like the game root does.
    auto validate = [](const json& root, std::string& why) {
        if (root.contains("SaveRecord") && !root["SaveRecord"]["Gold"].is_number_integer()) {
            why = "holds a record with a wrong field type";
            return false;
        }
        return true;
    };
    EXPECT_EQ(store.LoadFile(validate), SaveStore::LoadResult::RecoveredFresh);
    EXPECT_FALSE(store.HasKey("SaveRecord"));
    EXPECT_FALSE(std::filesystem::exists(saveFile()));

    auto aside = FilesStartingWith(dir.path, "save.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), bytes) << "the broken file must be kept byte for byte";
    EXPECT_TRUE(LogMentions(log, "kept aside as " + aside[0].string()));
    EXPECT_TRUE(LogMentions(log, "starting fresh"));

    // The fresh game saves normally next to the kept file.
    store.SaveValue("SaveRecord", json{{"Gold", 200}});
    EXPECT_TRUE(store.WriteFile());
    EXPECT_EQ(FilesStartingWith(dir.path, "save.json.corrupt-").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenSaveTest,
    ::testing::Values(BrokenCase{"NotJson", "this is not a save"},
                      BrokenCase{"Truncated", R"({"SaveRecord": {"Gold": 20)"}, BrokenCase{"Empty", ""},
                      BrokenCase{"RandomBytes", std::string("\x89\x00\xff\xfe\x13\x37garbage", 14)},
                      BrokenCase{"NotAnObject", "[1, 2, 3]"},
                      BrokenCase{"WrongFieldType", R"({"SaveRecord": {"Gold": "lots"}})"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SaveStoreTest, BrokenFileFallsBackToTheBackup) {
    WriteBytes(saveFile(), "{\"n\": ");
    WriteBytes(dir.path / "save.json.bak", R"({"n": 7})");
    LogCapture log;
    SaveStore store(dir.path);
    EXPECT_EQ(store.LoadFile(), SaveStore::LoadResult::LoadedBackup);
    EXPECT_EQ(store.LoadValue("n"), 7);
    EXPECT_EQ(FilesStartingWith(dir.path, "save.json.corrupt-").size(), 1u);
    EXPECT_TRUE(LogMentions(log, "save restored from backup"));
}

TEST_F(SaveStoreTest, TwoBrokenLoadsKeepBothFilesUnderDistinctNames) {
    for (int i = 0; i < 2; ++i) {
        WriteBytes(saveFile(), "broken " + std::to_string(i));
        SaveStore store(dir.path);
        EXPECT_EQ(store.LoadFile(), SaveStore::LoadResult::RecoveredFresh);
    }
    EXPECT_EQ(FilesStartingWith(dir.path, "save.json.corrupt-").size(), 2u);
}

class FailedWriteTest : public SaveStoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailedWriteTest, LeavesTheOldFileIntactAndIsRetriedNextTime) {
    SaveStore store(dir.path);
    store.SaveValue("n", 1);
    ASSERT_TRUE(store.WriteFile());
    const std::string before = ReadBytes(saveFile());

    const std::string step = GetParam();
    JsonFile::SetFaultHookForTests([step](std::string_view s) { return s == step; });
    store.SaveValue("n", 2);
    LogCapture log;
    EXPECT_FALSE(store.WriteFile());
    EXPECT_EQ(ReadBytes(saveFile()), before);
    EXPECT_TRUE(FilesStartingWith(dir.path, "save.json.tmp").empty()) << "no temporary file left behind";
    EXPECT_TRUE(LogMentions(log, "will retry at the next save"));

    JsonFile::SetFaultHookForTests({});
    EXPECT_TRUE(store.WriteFile());
    EXPECT_EQ(json::parse(ReadBytes(saveFile()))["n"], 2);
}

INSTANTIATE_TEST_SUITE_P(Steps, FailedWriteTest, ::testing::Values("open", "write", "sync", "close", "rename"));

TEST_F(SaveStoreTest, ReadOnlyFolderFailsTheWriteWithoutHarm) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    SaveStore store(dir.path);
    store.SaveValue("n", 1);
    ASSERT_TRUE(store.WriteFile());
    std::filesystem::permissions(dir.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    store.SaveValue("n", 2);
    EXPECT_FALSE(store.WriteFile());
    std::filesystem::permissions(dir.path, std::filesystem::perms::owner_all);
    EXPECT_EQ(json::parse(ReadBytes(saveFile()))["n"], 1);
}

TEST_F(SaveStoreTest, NonFiniteNumbersAndBadTextAreStoredSafely) {
    SaveStore store(dir.path);
    store.SaveValue("nan", std::numeric_limits<double>::quiet_NaN());
    store.SaveValue("list", json::array({1.5, std::numeric_limits<double>::infinity()}));
    store.SaveValue("text", std::string("ok\xff\xfe"));
    LogCapture log;
    ASSERT_TRUE(store.WriteFile());
    EXPECT_TRUE(LogMentions(log, "/nan is not a finite number"));
    EXPECT_TRUE(LogMentions(log, "/list/1 is not a finite number"));

    SaveStore again(dir.path);
    ASSERT_EQ(again.LoadFile(), SaveStore::LoadResult::Loaded);
    EXPECT_EQ(again.LoadValue("nan"), 0);
    EXPECT_EQ(again.LoadValue("list"), json::array({1.5, 0}));
    EXPECT_EQ(again.LoadValue("text").get<std::string>().substr(0, 2), "ok");
    // The cache itself keeps what the game put there.
    EXPECT_TRUE(std::isnan(store.LoadValue("nan").get<double>()));
}

// A record whose "check" member must agree with its payload: a torn file could not pass.
json RecordFor(int n) {
    json items = json::array();
    for (int i = 0; i < 200; ++i) items.push_back(n * 1000 + i);
    return json{{"n", n}, {"items", items}, {"check", n * 7 + 3}};
}

TEST_F(SaveStoreTest, KillingTheProcessMidSaveNeverLeavesAnUnreadableSave) {
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    auto consistent = [](const json& root, std::string& why) {
        const json& r = root.at("SaveRecord");
        const int n = r.at("n").get<int>();
        if (r.at("check").get<int>() != n * 7 + 3 || r.at("items").size() != 200u ||
            r.at("items").back().get<int>() != n * 1000 + 199) {
            why = "is inconsistent";
            return false;
        }
        return true;
    };
    int lastSeen = -1;
    for (int cycle = 0; cycle < 300; ++cycle) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveStore store(dir.path);
            int n = 0;
            if (store.LoadFile() != SaveStore::LoadResult::NoFile && store.HasKey("SaveRecord"))
                n = store.LoadValue("SaveRecord")["n"].get<int>();
            for (;;) {
                store.SaveValue("SaveRecord", RecordFor(++n));
                store.WriteFile();
            }
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        SaveStore store(dir.path);
        auto result = store.LoadFile(consistent);
        ASSERT_NE(result, SaveStore::LoadResult::RecoveredFresh) << "cycle " << cycle;
        if (result == SaveStore::LoadResult::NoFile) continue;  // killed before the first save
        const int n = store.LoadValue("SaveRecord")["n"].get<int>();
        EXPECT_GE(n, lastSeen) << "a save went backwards at cycle " << cycle;
        lastSeen = n;
    }
    EXPECT_GT(lastSeen, 0) << "the children never managed a save";
    EXPECT_TRUE(FilesStartingWith(dir.path, "save.json.corrupt-").empty());
}

}  // namespace

/*
 * Checks that integer settings survive on disk and that damaged files, odd values and failed
 * writes do not lose them. Tests work in a fresh folder, often planting settings.json by hand,
 * then open a StoredSettings on it and compare what it reads, logs and leaves in the folder.
 * Opening a second StoredSettings on the same folder is how a test sees what really reached the
 * file, as opposed to what the first object holds in memory. Write failures come from a fault hook
 * shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/JsonFile.h"
#include "Engine/Storage/StoredSettings.h"
#include "TempFolder.h"

using namespace Engine;
using namespace StorageTest;

namespace {

class StoredSettingsTest : public ::testing::Test {
protected:
    // The hook is static and outlives the fixture, so it is cleared here even when a test ends
    // early; a leftover one would fail the writes of later tests.
    void TearDown() override { JsonFile::SetFaultHookForTests({}); }
    TempFolder dir;
};

TEST_F(StoredSettingsTest, ValuesAreWrittenOnEveryChangeAndReadBack) {
    {
        // The inner block destroys this object before the folder is opened again, so the values
        // read below can only come from the file.
        StoredSettings settings(dir.path);
        EXPECT_FALSE(settings.HasKey("unlock_sale"));
        EXPECT_EQ(settings.GetInt("unlock_sale"), 0);
        EXPECT_EQ(settings.GetInt("unlock_sale", 5), 5);
        settings.SetInt("unlock_sale", 1);
    }
    StoredSettings again(dir.path);
    EXPECT_TRUE(again.HasKey("unlock_sale"));
    EXPECT_EQ(again.GetInt("unlock_sale"), 1);
    EXPECT_FALSE(again.HasKey("unlock_deliver"));
}

TEST_F(StoredSettingsTest, UnknownAndNonIntegerEntriesAreKeptButReadAsDefault) {
    WriteBytes(dir.path / "settings.json", R"({"volume": "loud", "unlock_deliver": 1})");
    StoredSettings settings(dir.path);
    EXPECT_EQ(settings.GetInt("volume", -1), -1);
    // This write rewrites a file holding an entry that GetInt refuses, and the refused entry must
    // come through unchanged.
    settings.SetInt("unlock_sale", 1);
    const auto stored = nlohmann::json::parse(ReadBytes(dir.path / "settings.json"));
    EXPECT_EQ(stored["volume"], "loud");
    EXPECT_EQ(stored["unlock_deliver"], 1);
    EXPECT_EQ(stored["unlock_sale"], 1);
}

class BrokenSettingsTest : public StoredSettingsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BrokenSettingsTest, IsKeptAsideAndSettingsStartEmpty) {
    WriteBytes(dir.path / "settings.json", GetParam());
    LogCapture log;
    StoredSettings settings(dir.path);
    EXPECT_FALSE(settings.HasKey("unlock_sale"));
    auto aside = FilesStartingWith(dir.path, "settings.json.corrupt-");
    // An ASSERT, because aside[0] is read next and would be out of bounds on an empty list.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), GetParam());
    EXPECT_TRUE(LogMentions(log, "kept aside as " + aside[0].string()));
    // Moving the broken file away must leave the folder usable: a new value is written and read
    // back by a fresh object.
    settings.SetInt("unlock_sale", 1);
    EXPECT_EQ(StoredSettings(dir.path).GetInt("unlock_sale"), 1);
}

// The kinds differ in how they fail: 42 is valid JSON but not an object, and the last is balanced
// JSON nested 60000 arrays deep, so a syntax check alone would not refuse it.
INSTANTIATE_TEST_SUITE_P(Kinds, BrokenSettingsTest,
                         ::testing::Values(std::string(""), std::string("{\"unlock_sale\": "), std::string("42"),
                                           std::string("\xde\xad\xbe\xef", 4),
                                           "{\"unlock_sale\": " + std::string(60000, '[') + std::string(60000, ']') +
                                               "}"));

TEST_F(StoredSettingsTest, ABrokenFileFallsBackToTheNewestReadableBackup) {
    {
        StoredSettings settings(dir.path);
        settings.SetInt("unlock_sale", 1);
        // The second write turns the file of the first into settings.json.bak, so the backup holds
        // unlock_sale but not yet unlock_deliver.
        settings.SetInt("unlock_deliver", 1);
    }
    EXPECT_EQ(nlohmann::json::parse(ReadBytes(dir.path / "settings.json.bak"))["unlock_sale"], 1);
    WriteBytes(dir.path / "settings.json", "{\"unlock_");
    LogCapture log;
    StoredSettings settings(dir.path);
    EXPECT_EQ(settings.GetInt("unlock_sale"), 1);
    EXPECT_FALSE(settings.HasKey("unlock_deliver")) << "the backup is one change older";
    EXPECT_TRUE(LogMentions(log, "settings restored from backup"));
    EXPECT_EQ(FilesStartingWith(dir.path, "settings.json.corrupt-").size(), 1u);
}

TEST_F(StoredSettingsTest, OnlyWholeNumbersWithinIntAreRead) {
    struct Case {
        const char* stored;
        int read;  // with a default of -7
    };
    // The limits of int are paired with their neighbours: 2147483647 is read, 2147483648 gives -7.
    // The LL is needed because 2147483648 does not fit an int before the minus is applied.
    const Case cases[] = {{"1", 1},
                          {"2147483647", 2147483647},
                          {"-2147483648", -2147483648LL},
                          {"2147483648", -7},
                          {"-2147483649", -7},
                          {"1e20", -7},
                          {"1.5", -7},
                          {"true", -7},
                          {"\"1\"", -7},
                          {"null", -7},
                          {"18446744073709551615", -7}};
    for (const Case& c : cases) {
        WriteBytes(dir.path / "settings.json", std::string(R"({"unlock_sale": )") + c.stored + "}");
        LogCapture log;
        StoredSettings settings(dir.path);
        EXPECT_EQ(settings.GetInt("unlock_sale", -7), c.read) << c.stored;
        // No accepted value is -7, so reading -7 means the entry was refused, and exactly then a
        // log line must name the key.
        EXPECT_EQ(LogMentions(log, "\"unlock_sale\" holds"), c.read == -7) << c.stored;
    }
}

TEST_F(StoredSettingsTest, ASettingOutsideItsOwnRangeIsReadAsTheDefault) {
    struct Case {
        const char* stored;
        int read;  // within 0..1, with a default of 0
    };
    // A stored 2 reads as 0, not 1: a value out of range falls to the default and is not clamped
    // to the nearer limit.
    for (const Case& c : {Case{"0", 0}, Case{"1", 1}, Case{"2", 0}, Case{"-1", 0}, Case{"9223372036854775807", 0}}) {
        WriteBytes(dir.path / "settings.json", std::string(R"({"unlock_sale": )") + c.stored + "}");
        LogCapture log;
        StoredSettings settings(dir.path);
        EXPECT_EQ(settings.GetInt("unlock_sale", 0, 0, 1), c.read) << c.stored;
        EXPECT_EQ(LogMentions(log, "outside the 0 to 1 this setting takes"), c.read != std::atoi(c.stored))
            << c.stored;
    }
}

TEST_F(StoredSettingsTest, FailedWriteKeepsTheValueAndTheOldFileThenRetries) {
    StoredSettings settings(dir.path);
    // Written before the hook is set, so there is an old file for the failed write to leave
    // intact.
    settings.SetInt("unlock_sale", 1);
    JsonFile::SetFaultHookForTests([](std::string_view step) { return step == "write"; });
    LogCapture log;
    settings.SetInt("unlock_deliver", 1);
    EXPECT_TRUE(LogMentions(log, "could not write settings"));
    EXPECT_EQ(settings.GetInt("unlock_deliver"), 1);
    // The failed change lives only in the memory of `settings`; a fresh object still sees the file
    // as it was.
    EXPECT_FALSE(StoredSettings(dir.path).HasKey("unlock_deliver"));
    EXPECT_EQ(StoredSettings(dir.path).GetInt("unlock_sale"), 1);

    EXPECT_TRUE(settings.HasUnwrittenChange());
    EXPECT_FALSE(settings.Flush()) << "the disk still fails";

    JsonFile::SetFaultHookForTests({});
    EXPECT_TRUE(settings.Flush()) << "a flush alone writes what is unwritten";
    EXPECT_FALSE(settings.HasUnwrittenChange());
    EXPECT_EQ(StoredSettings(dir.path).GetInt("unlock_deliver"), 1);
}

TEST_F(StoredSettingsTest, CurrentIsTheLastMadeCurrentAndClearsWhenItGoes) {
    // The world outlives the settings, so the null at the end comes from the settings going away,
    // not the world.
    World world;
    {
        StoredSettings settings(dir.path);
        settings.MakeCurrent();
        EXPECT_EQ(StoredSettings::Current(), &settings);
    }
    EXPECT_EQ(StoredSettings::Current(), nullptr);
}

}  // namespace

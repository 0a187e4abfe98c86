/*
 * Exercises SaveStore on real files in a temporary folder: choosing between save.json and its
 * three backups, setting broken files aside, and writing either directly or through the background
 * writer. Many tests save through one store and then read with a second store or straight from the
 * files, so they judge what reached the disk and not what is held in memory. GoldValidator sorts
 * parsed files into usable, damaged and unusable, which steers the fallback during a load. Write
 * failures are injected by step name through a hook on JsonFile, and SlowDisk holds a write in
 * progress so that requests can pile up behind it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <limits>
#include <random>
#include <thread>

#include "Engine/Core/Log.h"
#include "Engine/Storage/JsonFile.h"
#include "Engine/Storage/SaveStore.h"
#include "SlowDisk.h"
#include "TempFolder.h"

using namespace Engine;
using namespace StorageTest;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

class SaveStoreTest : public ::testing::Test {
protected:
    // The hook belongs to JsonFile and not to a store, so it would outlive a test that stopped
    // early at an ASSERT and make writes fail in the next one.
    void TearDown() override { JsonFile::SetFaultHookForTests({}); }
    TempFolder dir;
    fs::path saveFile() const { return dir.path / "save.json"; }
    // Numbers the files from newest to oldest: 0 is save.json itself, 1 to 3 are its backups.
    fs::path Generation(int g) const { return g == 0 ? saveFile() : JsonFile::BackupPath(saveFile(), g); }
};

// Judges files the way the game root does, on one field: no record is unusable, a record
// whose Gold is not a whole number is damaged.
SaveStore::Verdict GoldValidator(const json& root, std::string& why) {
    // The order of the checks matters: operator[] on a const json must not be given a missing key,
    // so contains() has to come first and short-circuit the rest.
    if (!root.contains("SaveRecord") || !root["SaveRecord"].is_object()) {
        why = "holds no record";
        return SaveStore::Verdict::Unusable;
    }
    // Only JSON integers pass: "lots" and 2.5 both make the record damaged, and so does a missing
    // Gold.
    if (!root["SaveRecord"].contains("Gold") || !root["SaveRecord"]["Gold"].is_number_integer()) {
        why = "holds a record with a bad Gold";
        return SaveStore::Verdict::Damaged;
    }
    return SaveStore::Verdict::Usable;
}

std::string Record(int gold) { return json{{"SaveRecord", {{"Gold", gold}}}}.dump(); }
// get<int>() throws when Gold is not a number, so this is for records the validator found usable.
int LoadedGold(const SaveStore& store) { return store.LoadValue("SaveRecord")["Gold"].get<int>(); }

// "[[[...]]]" with `levels` arrays.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Covers the plain round trip: an empty folder gives NoFile and null values, and a second store on
// the same folder must then read everything back from disk.
TEST_F(SaveStoreTest, ValuesSurviveAWriteAndAFreshLoad) {
    SaveStore store(dir.path);
    EXPECT_EQ(store.LoadFile(), SaveStore::LoadResult::NoFile);
    EXPECT_FALSE(store.HasKey("SaveRecord"));
    EXPECT_TRUE(store.LoadValue("SaveRecord").is_null());
    store.SaveValue("SaveRecord", json{{"Gold", 250}, {"Name", "ünïcode"}});
    // This value is handed over as JSON text, yet it reads back as the parsed object and not as a
    // string.
    store.SaveEncodedValue("Encoded", R"({"a":[1,2]})");
    store.SaveValue("Other", 3);
    ASSERT_TRUE(store.WriteFile());

    SaveStore again(dir.path);
    EXPECT_EQ(again.LoadFile(), SaveStore::LoadResult::Loaded);
    EXPECT_EQ(again.LoadValue("SaveRecord")["Gold"], 250);
    EXPECT_EQ(again.LoadValue("SaveRecord")["Name"], "ünïcode");
    EXPECT_EQ(again.LoadValue("Encoded"), json::parse(R"({"a":[1,2]})"));
    EXPECT_EQ(again.LoadValue("Other"), 3);
}

TEST_F(SaveStoreTest, EachWriteRotatesThreeBackupGenerations) {
    SaveStore store(dir.path);
    for (int n = 1; n <= 5; ++n) {
        store.SaveValue("n", n);
        ASSERT_TRUE(store.WriteFile());
    }
    // Five writes pass through four files: save.json ends with 5, the backups with 4, 3 and 2, and
    // the 1 has dropped out.
    for (int g = 0; g <= 3; ++g) EXPECT_EQ(json::parse(ReadBytes(Generation(g)))["n"], 5 - g) << "generation " << g;
    EXPECT_FALSE(fs::exists(saveFile().string() + ".bak4")) << "the oldest is rotated out";
    EXPECT_TRUE(FilesStartingWith(dir.path, "save.json.tmp").empty());
    EXPECT_FALSE(fs::exists(saveFile().string() + ".bak.tmp"));
}

// --- broken files ---------------------------------------------------------------------------

struct BrokenCase {
    // Becomes part of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* label;
    std::string bytes;
};

class BrokenSaveTest : public SaveStoreTest, public ::testing::WithParamInterface<std::tuple<BrokenCase, bool>> {};

// Each kind of broken file is loaded twice, once with a good backup beside it and once alone.
// Either way the load must succeed in leaving a working store, and the broken bytes must survive
// under another name.
TEST_P(BrokenSaveTest, IsKeptAsideAndTheBackupOrAFreshStartTakesOver) {
    const auto& [broken, withBackup] = GetParam();
    WriteBytes(saveFile(), broken.bytes);
    if (withBackup) WriteBytes(Generation(1), Record(640));
    LogCapture log;
    SaveStore store(dir.path);
    if (withBackup) {
        ASSERT_EQ(store.LoadFile(GoldValidator), SaveStore::LoadResult::LoadedBackup);
        EXPECT_EQ(LoadedGold(store), 640);
        EXPECT_TRUE(LogMentions(log, "save restored from backup"));
    } else {
        // RecoveredFresh differs from NoFile: something was there but could not be used, even
        // though both leave the store without a record.
        ASSERT_EQ(store.LoadFile(GoldValidator), SaveStore::LoadResult::RecoveredFresh);
        EXPECT_FALSE(store.HasKey("SaveRecord"));
        EXPECT_TRUE(LogMentions(log, "starting fresh"));
    }
    // The broken file was renamed and not copied, so its old name is free for the next save.
    EXPECT_FALSE(fs::exists(saveFile()));

    auto aside = FilesStartingWith(dir.path, "save.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), broken.bytes) << "the broken file must be kept byte for byte";
    EXPECT_TRUE(LogMentions(log, "kept aside as " + aside[0].string()));

    // The game saves normally next to the kept file, and the backup it came from stays.
    store.SaveValue("SaveRecord", json{{"Gold", 200}});
    // No save.json exists at this point, so there is nothing to rotate into .bak, and the 640 the
    // game was restored from must still be there afterwards.
    EXPECT_TRUE(store.WriteFile());
    EXPECT_EQ(FilesStartingWith(dir.path, "save.json.corrupt-").size(), 1u);
    if (withBackup) {
        EXPECT_EQ(json::parse(ReadBytes(Generation(1)))["SaveRecord"]["Gold"], 640);
    }
}

// Nine kinds of bytes with and without a backup make 18 tests. RandomBytes gives its length, 13,
// because the zero byte in second place would otherwise end the string. NoRecord and
// RecordNotAnObject are valid JSON objects that only the validator turns down.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenSaveTest,
    ::testing::Combine(::testing::Values(BrokenCase{"NotJson", "this is not a save"},
                                         BrokenCase{"Truncated", R"({"SaveRecord": {"Gold": 20)"},
                                         BrokenCase{"Empty", ""},
                                         BrokenCase{"RandomBytes", std::string("\x89\x00\xff\xfe\x13\x37garbage", 13)},
                                         BrokenCase{"NotAnObject", "[1, 2, 3]"},
                                         BrokenCase{"NestedSixtyThousandLevels",
                                                    R"({"SaveRecord": {"Gold": 5, "Deep": )" + Nested(60000) + "}}"},
                                         BrokenCase{"NestedObjects", R"({"SaveRecord": {"Gold": 5, "Deep": )" +
                                                                         [] {
                                                                             // Opens 60000 objects inside one another, puts a 1
                                                                             // in the innermost and closes them all. The text is
                                                                             // well formed and its Gold is a whole number, so
                                                                             // nothing but the depth can get it refused.
                                                                             std::string s;
                                                                             for (int i = 0; i < 60000; ++i)
                                                                                 s += R"({"a":)";
                                                                             return s + "1" + std::string(60000, '}');
                                                                         }() +
                                                                         "}}"},
                                         BrokenCase{"NoRecord", R"({"Other": 1})"},
                                         BrokenCase{"RecordNotAnObject", R"({"SaveRecord": 12})"}),
                       ::testing::Bool()),
    [](const auto& info) {
        // Gives names such as EmptyWithBackup and EmptyAlone; they have to be unique within the
        // suite.
        return std::string(std::get<0>(info.param).label) + (std::get<1>(info.param) ? "WithBackup" : "Alone");
    });

TEST_F(SaveStoreTest, NestingIsAcceptedUpToTheLimitAndRefusedBeyondIt) {
    struct Case {
        int depth;  // of the whole file, the root object being 1
        bool readable;
    };
    for (const Case c : {Case{JsonFile::MaxDepth, true}, Case{JsonFile::MaxDepth + 1, false}}) {
        // root, then the "v" member holding depth - 2 arrays around a number.
        const std::string text =
            R"({"v": )" + std::string(c.depth - 2, '[') + "1" + std::string(c.depth - 2, ']') + "}";
        // Confirms the text really has the intended depth before the store is judged by it. The
        // number counts as a level too: depth 4 is {"v": [[1]]}, that is root, two arrays and the
        // 1.
        ASSERT_EQ(JsonFile::Depth(json::parse(text)), c.depth);
        WriteBytes(saveFile(), text);
        SaveStore store(dir.path);
        EXPECT_EQ(store.LoadFile(), c.readable ? SaveStore::LoadResult::Loaded : SaveStore::LoadResult::RecoveredFresh)
            << "depth " << c.depth;
        // Clears the accepted file before the next case. After a refusal the file may already have
        // been moved aside, and fs::remove simply returns false for a missing one.
        fs::remove(saveFile());
    }
}

TEST_F(SaveStoreTest, AValueTooDeepToReadBackIsNeverStored) {
    // Wraps the 1 in levels - 1 arrays, so nested(1) is 1 and nested(3) is [[1]]. Moving the value
    // each time matters: copying would walk the whole nest again at every level.
    auto nested = [](int levels) {
        json value = 1;
        for (int i = 1; i < levels; ++i) value = json::array({std::move(value)});  // walked, never recursed into
        return value;
    };
    SaveStore store(dir.path);
    store.SaveValue("kept", 1);
    LogCapture log;
    EXPECT_FALSE(store.SaveValue("deep", nested(200000)));
    // Refusing a value for a key that already exists must not erase what the key held; the reload
    // below still finds 1.
    EXPECT_FALSE(store.SaveValue("kept", nested(200000)));
    EXPECT_TRUE(LogMentions(log, "levels deep"));
    // Under the file's root object a value may be one level less deep than the file.
    EXPECT_FALSE(store.SaveValue("limit", nested(JsonFile::MaxDepth)));
    EXPECT_TRUE(store.SaveValue("limit", nested(JsonFile::MaxDepth - 1)));
    ASSERT_TRUE(store.WriteFile());
    SaveStore again(dir.path);
    ASSERT_EQ(again.LoadFile(), SaveStore::LoadResult::Loaded);
    EXPECT_FALSE(again.HasKey("deep"));
    EXPECT_EQ(again.LoadValue("kept"), 1) << "the old value stays";
    // The deepest accepted value comes back at full depth; together with the root object it makes
    // a file of exactly MaxDepth levels.
    EXPECT_EQ(JsonFile::Depth(again.LoadValue("limit")), JsonFile::MaxDepth - 1);
}

// Which of save.json, .bak, .bak2, .bak3 hold a whole record (the rest hold garbage).
struct GenerationCase {
    std::array<bool, 4> whole;
    int loadedGeneration;  // -1: none
};

class GenerationFallbackTest : public SaveStoreTest, public ::testing::WithParamInterface<GenerationCase> {};

TEST_P(GenerationFallbackTest, TheNewestWholeFileIsTaken) {
    // Each whole file carries its own Gold, 100 for save.json up to 103 for .bak3, so the loaded
    // number tells which file was taken. The others hold JSON cut off in the middle of a key.
    for (int g = 0; g < 4; ++g) WriteBytes(Generation(g), GetParam().whole[g] ? Record(100 + g) : "{\"Sa");
    SaveStore store(dir.path);
    const SaveStore::LoadResult result = store.LoadFile(GoldValidator);
    const int loaded = GetParam().loadedGeneration;
    if (loaded < 0) {
        EXPECT_EQ(result, SaveStore::LoadResult::RecoveredFresh);
    } else {
        EXPECT_EQ(result, loaded == 0 ? SaveStore::LoadResult::Loaded : SaveStore::LoadResult::LoadedBackup);
        EXPECT_EQ(LoadedGold(store), 100 + loaded);
    }
    // With only .bak2 whole, two files are set aside; the broken .bak3 behind it is never opened
    // and stays uncounted. With none whole, all four are set aside.
    const int broken = loaded < 0 ? 4 : loaded;  // only the files before the taken one are looked at
    EXPECT_EQ(FilesKeptAside(dir.path), static_cast<size_t>(broken));
}

INSTANTIATE_TEST_SUITE_P(Generations, GenerationFallbackTest,
                         ::testing::Values(GenerationCase{{true, true, true, true}, 0},
                                           GenerationCase{{false, true, true, true}, 1},
                                           GenerationCase{{false, false, true, false}, 2},
                                           GenerationCase{{false, false, false, true}, 3},
                                           GenerationCase{{false, false, false, false}, -1}));

// A damaged file still parses and has a record, but its Gold is text. The load prefers any whole
// backup to it, and falls back on the damaged one only when no whole file is found.
TEST_F(SaveStoreTest, DamagedFilesGiveWayToAWholeBackupOrAreUsedWithACopyKept) {
    const std::string damaged = R"({"SaveRecord": {"Gold": "lots", "Diamond": 3}})";
    struct Case {
        const char* label;
        std::vector<std::string> generations;  // save.json first; "" for no file
        SaveStore::LoadResult result;
        int gold;                   // Gold of the taken record; -1 when the damaged one is taken
        size_t aside;               // files kept aside (renamed or copied)
        std::vector<bool> inPlace;  // which generations are still there afterwards
    };
    // A damaged file that ends up being used stays in place and a copy is kept, so "damaged main
    // alone" has one file aside and save.json still present. In the last case the unreadable
    // save.json is renamed and the damaged .bak is copied, which makes two aside with only .bak in
    // place.
    const Case cases[] = {
        {"damaged main, whole backup", {damaged, Record(7)}, SaveStore::LoadResult::LoadedBackup, 7, 1, {false, true}},
        {"two damaged, whole second backup",
         {damaged, damaged, Record(8)},
         SaveStore::LoadResult::LoadedBackup,
         8,
         2,
         {false, false, true}},
        {"damaged main alone", {damaged}, SaveStore::LoadResult::LoadedDamaged, -1, 1, {true}},
        {"whole main, damaged backup", {Record(9), damaged}, SaveStore::LoadResult::Loaded, 9, 0, {true, true}},
        {"unreadable main, damaged backup", {"{", damaged}, SaveStore::LoadResult::LoadedDamaged, -1, 2, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own folder, since files left by an earlier case would change both the
        // fallback and the count of files kept aside.
        TempFolder folder;
        const fs::path file = folder.path / "save.json";
        for (size_t g = 0; g < c.generations.size(); ++g)
            WriteBytes(g == 0 ? file : JsonFile::BackupPath(file, static_cast<int>(g)), c.generations[g]);
        SaveStore store(folder.path);
        EXPECT_EQ(store.LoadFile(GoldValidator), c.result);
        if (c.gold >= 0) {
            EXPECT_EQ(LoadedGold(store), c.gold);
        } else {
            // The damaged record is handed over as it stands, with the text in Gold and the
            // Diamond beside it, so that the caller can decide what to rescue.
            EXPECT_EQ(store.LoadValue("SaveRecord"), json::parse(damaged)["SaveRecord"]);
        }
        EXPECT_EQ(FilesKeptAside(folder.path), c.aside);
        for (size_t g = 0; g < c.inPlace.size(); ++g)
            EXPECT_EQ(fs::exists(g == 0 ? file : JsonFile::BackupPath(file, static_cast<int>(g))), c.inPlace[g])
                << "generation " << g;
    }
}

// The two loads follow each other at once, so the names must differ even then, or the second
// broken file would replace the first.
TEST_F(SaveStoreTest, TwoBrokenLoadsKeepBothFilesUnderDistinctNames) {
    for (int i = 0; i < 2; ++i) {
        WriteBytes(saveFile(), "broken " + std::to_string(i));
        SaveStore store(dir.path);
        EXPECT_EQ(store.LoadFile(), SaveStore::LoadResult::RecoveredFresh);
    }
    EXPECT_EQ(FilesStartingWith(dir.path, "save.json.corrupt-").size(), 2u);
}

// --- writing --------------------------------------------------------------------------------

class FailedWriteTest : public SaveStoreTest, public ::testing::WithParamInterface<const char*> {};

// Runs once for each step of a write. Whichever step fails, save.json must keep its old bytes, no
// temporary file may remain, and the new value must still be waiting in the store.
TEST_P(FailedWriteTest, LeavesTheOldFileIntactAndIsRetriedNextTime) {
    SaveStore store(dir.path);
    store.SaveValue("n", 1);
    ASSERT_TRUE(store.WriteFile());
    const std::string before = ReadBytes(saveFile());

    const std::string step = GetParam();
    // The hook is asked with the name of each step, and returning true makes that step fail.
    JsonFile::SetFaultHookForTests([step](std::string_view s) { return s == step; });
    store.SaveValue("n", 2);
    LogCapture log;
    EXPECT_FALSE(store.WriteFile());
    EXPECT_EQ(ReadBytes(saveFile()), before);
    EXPECT_TRUE(FilesStartingWith(dir.path, "save.json.tmp").empty()) << "no temporary file left behind";
    EXPECT_TRUE(LogMentions(log, "will retry at the next save"));
    EXPECT_FALSE(store.WriteStatus().lastOk);

    JsonFile::SetFaultHookForTests({});
    // Nothing is saved again before this retry; the 2 has stayed in the store since the failed
    // write.
    EXPECT_TRUE(store.WriteFile());
    EXPECT_EQ(json::parse(ReadBytes(saveFile()))["n"], 2);
}

INSTANTIATE_TEST_SUITE_P(Steps, FailedWriteTest, ::testing::Values("open", "write", "sync", "close", "rename"));

TEST_F(SaveStoreTest, ReadOnlyFolderFailsTheWriteWithoutHarm) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    SaveStore store(dir.path);
    store.SaveValue("n", 1);
    ASSERT_TRUE(store.WriteFile());
    // Files can still be listed and read, but none can be created or renamed in the folder, which
    // a write needs.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    store.SaveValue("n", 2);
    EXPECT_FALSE(store.WriteFile());
    // Access is restored before the file is read and the folder cleaned up. The check above is an
    // EXPECT and not an ASSERT so that a failure there still reaches this line.
    fs::permissions(dir.path, fs::perms::owner_all);
    EXPECT_EQ(json::parse(ReadBytes(saveFile()))["n"], 1);
}

TEST_F(SaveStoreTest, NonFiniteNumbersAndBadTextAreStoredSafely) {
    SaveStore store(dir.path);
    LogCapture log;
    store.SaveValue("nan", std::numeric_limits<double>::quiet_NaN());
    store.SaveValue("list", json::array({1.5, std::numeric_limits<double>::infinity()}));
    // These two bytes are not valid UTF-8, and the JSON library's dump() throws on such text by
    // default.
    store.SaveValue("text", std::string("ok\xff\xfe"));
    ASSERT_TRUE(store.WriteFile());
    // The log names the place by its path in the file: /list/1 is the second element of "list".
    EXPECT_TRUE(LogMentions(log, "/nan is not a finite number"));
    EXPECT_TRUE(LogMentions(log, "/list/1 is not a finite number"));

    SaveStore again(dir.path);
    ASSERT_EQ(again.LoadFile(), SaveStore::LoadResult::Loaded);
    // Numbers that JSON cannot express come back as 0, not as null, so code that expects a number
    // still gets one.
    EXPECT_EQ(again.LoadValue("nan"), 0);
    EXPECT_EQ(again.LoadValue("list"), json::array({1.5, 0}));
    // Only the intact start of the text is compared; what takes the place of the bad bytes is left
    // open.
    EXPECT_EQ(again.LoadValue("text").get<std::string>().substr(0, 2), "ok");
}

TEST_F(SaveStoreTest, RequestsReturnWhileTheDiskIsBusyAndTheNewestWaitingOneWins) {
    SaveStore store(dir.path);
    SlowDisk disk;
    store.SaveValue("n", 1);
    store.RequestWrite();
    // The first write must be under way before more requests arrive; one that was still waiting
    // could be replaced, and the 1 would never reach the disk.
    ASSERT_TRUE(disk.WaitUntilWriting(1));
    // The first write is stuck in its sync; these return at once and only the last is kept.
    for (int n = 2; n <= 4; ++n) {
        store.SaveValue("n", n);
        store.RequestWrite();
    }
    EXPECT_FALSE(store.WriteStatus().Idle());
    // The write is held in its sync, before the rename that would put save.json in place.
    EXPECT_FALSE(fs::exists(saveFile()));
    disk.Release();
    EXPECT_TRUE(store.WaitForWrites());
    EXPECT_EQ(json::parse(ReadBytes(saveFile()))["n"], 4);
    EXPECT_EQ(json::parse(ReadBytes(Generation(1)))["n"], 1);
    EXPECT_FALSE(fs::exists(Generation(2))) << "the replaced requests were never written";
    // Four requests lead to two writes: the 1 that was already under way and the 4 that replaced 2
    // and 3 while waiting.
    EXPECT_EQ(store.WriteStatus().attempts, 2u);
}

TEST_F(SaveStoreTest, OutcomesAreReportedOnceToTheRequestingThread) {
    SaveStore store(dir.path);
    EXPECT_FALSE(store.TakeWriteOutcome().has_value());
    JsonFile::SetFaultHookForTests([](std::string_view step) { return step == "write"; });
    store.SaveValue("n", 1);
    // The loop below only polls the status, so the outcome is still there to be taken afterwards.
    store.RequestWrite();
    while (!store.WriteStatus().Idle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Capturing starts once the writer is idle, so the single line counted below must come from
    // TakeWriteOutcome itself, on the calling thread.
    LogCapture log;
    // An empty optional means there is nothing to report, false a failed write and true a
    // successful one.
    EXPECT_EQ(store.TakeWriteOutcome(), std::optional<bool>(false));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(store.TakeWriteOutcome().has_value()) << "reported once";
    JsonFile::SetFaultHookForTests({});
    store.RequestWrite();
    while (!store.WriteStatus().Idle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(store.TakeWriteOutcome(), std::optional<bool>(true));
}

TEST_F(SaveStoreTest, DestroyingTheStoreFinishesTheWaitingWrite) {
    {
        SaveStore store(dir.path);
        SlowDisk disk;
        store.SaveValue("n", 1);
        store.RequestWrite();
        ASSERT_TRUE(disk.WaitUntilWriting(1));
        store.SaveValue("n", 2);
        store.RequestWrite();
        // The disk is let go before the scope ends, because the store's destructor has to finish
        // the write of 2, which is queued behind the one held here.
        disk.Release();
    }
    EXPECT_EQ(json::parse(ReadBytes(saveFile()))["n"], 2);
}

// A record whose "check" member must agree with its payload: a torn file could not pass.
json RecordFor(int n) {
    // For n = 2 the items run from 2000 to 2199 and check is 17, so parts of two different records
    // cannot be mistaken for a whole one.
    json items = json::array();
    for (int i = 0; i < 200; ++i) items.push_back(n * 1000 + i);
    return json{{"n", n}, {"items", items}, {"check", n * 7 + 3}};
}

// Children save in an endless loop and are killed after a random delay, 300 times on the same
// folder. After each kill the parent must find either no save at all or a whole one that is no
// older than the last it saw.
TEST_F(SaveStoreTest, KillingTheProcessMidSaveNeverLeavesAnUnreadableSave) {
    // The fixed seed repeats the same delays on each run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    auto consistent = [](const json& root, std::string& why) {
        const json& r = root.at("SaveRecord");
        const int n = r.at("n").get<int>();
        if (r.at("check").get<int>() != n * 7 + 3 || r.at("items").size() != 200u ||
            r.at("items").back().get<int>() != n * 1000 + 199) {
            why = "is inconsistent";
            return SaveStore::Verdict::Unusable;
        }
        return SaveStore::Verdict::Usable;
    };
    int lastSeen = -1;
    for (int cycle = 0; cycle < 300; ++cycle) {
        // The parent's store from the previous cycle is already destroyed here. That matters
        // because fork copies only the calling thread, so a store carried into the child would
        // lack its writer thread.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveStore store(dir.path);
            // The child counts on from the number on disk, which is what lets the parent demand
            // that numbers never go down across cycles.
            int n = 0;
            if (store.LoadFile() != SaveStore::LoadResult::NoFile && store.HasKey("SaveRecord"))
                n = store.LoadValue("SaveRecord")["n"].get<int>();
            // The loop has no way out but the kill, so the child never goes on into the parent's
            // half of the test.
            for (;;) {
                store.SaveValue("SaveRecord", RecordFor(++n));
                store.RequestWrite();  // the writer thread replaces or writes; killed at any point
                // Even numbers wait for the disk and odd ones do not, so kills can land both in
                // single writes and while requests are replacing one another.
                if (n % 2 == 0) store.WaitForWrites();
            }
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        // The child is reaped before the folder is read, so nothing is still writing while the
        // parent loads.
        int status = 0;
        ::waitpid(child, &status, 0);

        SaveStore store(dir.path);
        auto result = store.LoadFile(consistent);
        ASSERT_NE(result, SaveStore::LoadResult::RecoveredFresh) << "cycle " << cycle;
        if (result == SaveStore::LoadResult::NoFile) continue;  // killed before the first save
        // LoadedBackup is not good enough: save.json itself has to be present and whole at
        // whatever moment the kill came, even in the middle of a rotation.
        EXPECT_EQ(result, SaveStore::LoadResult::Loaded) << "cycle " << cycle;
        const int n = store.LoadValue("SaveRecord")["n"].get<int>();
        EXPECT_GE(n, lastSeen) << "a save went backwards at cycle " << cycle;
        lastSeen = n;
    }
    // Without this the test would pass even if every child died before its first save, since those
    // cycles are skipped.
    EXPECT_GT(lastSeen, 0) << "the children never managed a save";
    EXPECT_TRUE(FilesStartingWith(dir.path, "save.json.corrupt-").empty());
}

}  // namespace

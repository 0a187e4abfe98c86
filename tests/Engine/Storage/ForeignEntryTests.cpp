// What the save folder may hold under the game's own names besides the game's files: links
// (to a text file, to a device, to nothing, in a loop), a FIFO, a folder, a device, and an
// intact file that cannot be read. None of them is read through, waited on, renamed, replaced
// or written through; the save and the settings take the newest good backup, the preferences
// their defaults, and every later write leaves the entry as the user left it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>

#include "Engine/Audio/AudioPreferences.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/JsonFile.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/StoredSettings.h"
#include "TempFolder.h"

using namespace Engine;
using namespace StorageTest;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Everything about a name and the folder beside the save folder that a fault could change.
struct Snapshot {
    bool present = false;
    mode_t mode = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec changed {};
    std::string link;                               // a link's own text
    std::map<std::string, std::string> elsewhere;  // every file under the other folder, by path
    bool operator==(const Snapshot& o) const {
        return present == o.present && mode == o.mode && inode == o.inode && size == o.size &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec && link == o.link &&
               elsewhere == o.elsewhere;
    }
};

Snapshot Take(const fs::path& at, const fs::path& elsewhere) {
    Snapshot s;
    struct stat st {};
    if (::lstat(at.c_str(), &st) == 0) {
        s.present = true;
        s.mode = st.st_mode;
        s.inode = st.st_ino;
        s.size = st.st_size;
        s.changed = st.st_ctim;
        std::error_code ec;
        if (S_ISLNK(st.st_mode)) s.link = fs::read_symlink(at, ec).string();
    }
    std::error_code ec;
    for (fs::recursive_directory_iterator it(elsewhere, ec), end; !ec && it != end; it.increment(ec)) {
        const auto status = it->symlink_status(ec);
        s.elsewhere[it->path().string()] = fs::is_regular_file(status) ? ReadBytes(it->path()) : "(not a file)";
    }
    return s;
}

bool MakeNullDevice(const fs::path& at) { return ::mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }

// One kind of entry planted under a name; false when this machine cannot make it.
struct Foreign {
    const char* name;
    std::function<bool(const fs::path& at, const fs::path& elsewhere, const std::string& intact)> plant;
    bool unreadable = false;  // reads of the name are refused as if access were denied
};

const Foreign kForeign[] = {
    {"a link to a text file",
     [](const fs::path& at, const fs::path& elsewhere, const std::string&) {
         WriteBytes(elsewhere / "notes.txt", "the user's own notes\n");
         fs::create_symlink(elsewhere / "notes.txt", at);
         return true;
     }},
    {"a link to a device",
     [](const fs::path& at, const fs::path& elsewhere, const std::string&) {
         // A node of our own where the machine allows it, so a fault harms nothing real.
         const fs::path device = MakeNullDevice(elsewhere / "null") ? elsewhere / "null" : fs::path("/dev/null");
         fs::create_symlink(device, at);
         return true;
     }},
    {"a link to a missing file",
     [](const fs::path& at, const fs::path& elsewhere, const std::string&) {
         fs::create_symlink(elsewhere / "gone" / "deeper" / "save.json", at);
         return true;
     }},
    {"a link in a loop",
     [](const fs::path& at, const fs::path&, const std::string&) {
         fs::create_symlink(at.filename(), at);
         return true;
     }},
    {"a FIFO", [](const fs::path& at, const fs::path&, const std::string&) { return ::mkfifo(at.c_str(), 0644) == 0; }},
    {"a folder",
     [](const fs::path& at, const fs::path&, const std::string&) {
         fs::create_directory(at);
         WriteBytes(at / "inside.txt", "kept");
         return true;
     }},
    {"a device", [](const fs::path& at, const fs::path&, const std::string&) { return MakeNullDevice(at); }},
    {"an intact file that cannot be read",
     [](const fs::path& at, const fs::path&, const std::string& intact) {
         WriteBytes(at, intact);
         return true;
     },
     true},
};

class ForeignEntry : public ::testing::Test {
protected:
    // A read that waits on a FIFO ends the test run here instead of hanging it.
    void SetUp() override { ::alarm(30); }
    void TearDown() override {
        ::alarm(0);
        JsonFile::SetFaultHookForTests({});
    }

    // Plants `kind` under `name` in a fresh save folder; false when the machine cannot.
    bool Plant(const Foreign& kind, const std::string& name, const std::string& intact) {
        saves.emplace();
        elsewhere.emplace();
        at = saves->path / name;
        if (!kind.plant(at, elsewhere->path, intact)) return false;
        JsonFile::SetFaultHookForTests({});
        if (kind.unreadable)
            JsonFile::SetFaultHookForTests([file = "read " + at.string()](std::string_view step) { return step == file; });
        before = Take(at, elsewhere->path);
        return true;
    }
    void ExpectUntouched() const {
        EXPECT_TRUE(Take(at, elsewhere->path) == before) << at << " or what it leads to was changed";
        EXPECT_FALSE(fs::exists(elsewhere->path / "gone")) << "folders were made where a link leads";
    }

    std::optional<TempFolder> saves, elsewhere;
    fs::path at;
    Snapshot before;
};

std::string SaveWithGold(int gold) { return json{{"SaveRecord", {{"Gold", gold}}}}.dump(); }

TEST_F(ForeignEntry, AtTheSaveTheNewestGoodBackupIsTakenAndNothingIsSavedOverIt) {
    for (const Foreign& kind : kForeign) {
        SCOPED_TRACE(kind.name);
        if (!Plant(kind, "save.json", SaveWithGold(777))) continue;
        WriteBytes(saves->path / "save.json.bak", SaveWithGold(555));
        LogCapture log;
        SaveStore store(saves->path);
        EXPECT_EQ(store.LoadFile(), SaveStore::LoadResult::LoadedBackup);
        ASSERT_TRUE(store.HasKey("SaveRecord"));
        EXPECT_EQ(store.LoadValue("SaveRecord")["Gold"], 555);
        EXPECT_TRUE(LogMentions(log, "save file " + at.string() + " "));
        EXPECT_TRUE(LogMentions(log, "left as it is and passed over"));
        EXPECT_EQ(FilesKeptAside(saves->path), 0u);

        store.SaveValue("SaveRecord", json{{"Gold", 600}});
        EXPECT_FALSE(store.WriteFile()) << "a save was written over what the user put there";
        EXPECT_NE(store.WriteStatus().why.find("save.json"), std::string::npos) << store.WriteStatus().why;
        EXPECT_EQ(json::parse(ReadBytes(saves->path / "save.json.bak"))["SaveRecord"]["Gold"], 555)
            << "the backup the game came from is kept";
        EXPECT_TRUE(FilesStartingWith(saves->path, "save.json.tmp").empty());
        ExpectUntouched();
    }
}

TEST_F(ForeignEntry, AtABackupTheNextOneIsTakenAndLaterSavesWorkAroundIt) {
    for (const Foreign& kind : kForeign) {
        SCOPED_TRACE(kind.name);
        if (!Plant(kind, "save.json.bak", SaveWithGold(777))) continue;
        WriteBytes(saves->path / "save.json.bak2", SaveWithGold(444));
        SaveStore store(saves->path);
        EXPECT_EQ(store.LoadFile(), SaveStore::LoadResult::LoadedBackup);
        EXPECT_EQ(store.LoadValue("SaveRecord")["Gold"], 444);
        LogCapture log;
        for (int gold : {500, 501, 502}) {
            store.SaveValue("SaveRecord", json{{"Gold", gold}});
            ASSERT_TRUE(store.WriteFile());
        }
        EXPECT_EQ(json::parse(ReadBytes(saves->path / "save.json"))["SaveRecord"]["Gold"], 502);
        EXPECT_TRUE(LogMentions(log, "is left as it is")) << "the backup that could not be refreshed is named";
        ExpectUntouched();
    }
}

TEST_F(ForeignEntry, AtTheSettingsTheNewestGoodBackupIsTakenAndNothingIsWrittenOverThem) {
    for (const Foreign& kind : kForeign) {
        SCOPED_TRACE(kind.name);
        if (!Plant(kind, "settings.json", R"({"unlock_sale": 1, "unlock_deliver": 1})")) continue;
        WriteBytes(saves->path / "settings.json.bak", R"({"unlock_sale": 1})");
        LogCapture log;
        StoredSettings settings(saves->path);
        EXPECT_EQ(settings.GetInt("unlock_sale"), 1);
        EXPECT_FALSE(settings.HasKey("unlock_deliver"));
        EXPECT_TRUE(LogMentions(log, "left as it is and passed over"));
        EXPECT_FALSE(settings.SetInt("unlock_deliver", 1));
        EXPECT_TRUE(settings.HasUnwrittenChange());
        EXPECT_EQ(FilesKeptAside(saves->path), 0u);
        ExpectUntouched();
    }
}

TEST_F(ForeignEntry, AtThePreferencesTheDefaultsAreUsedAndNothingIsWrittenOverThem) {
    for (const Foreign& kind : kForeign) {
        SCOPED_TRACE(kind.name);
        if (!Plant(kind, AudioPreferences::FileName, R"({"musicVolume": 0.1, "mute": true})")) continue;
        LogCapture log;
        EXPECT_EQ(AudioPreferences::Load(saves->path.string()), AudioPreferences{});
        EXPECT_TRUE(LogMentions(log, "left as it is; using default sound settings"));
        AudioPreferences changed;
        changed.mute = true;
        EXPECT_FALSE(changed.Save(saves->path.string()));
        EXPECT_TRUE(FilesStartingWith(saves->path, "preferences.json.broken").empty());
        ExpectUntouched();
    }
}

TEST_F(ForeignEntry, ABrokenPreferencesFileIsKeptAsideBesideWhateverHoldsTheBrokenName) {
    // The earlier broken name is a link in a loop: looked at, it is taken, never followed.
    saves.emplace();
    const fs::path file = saves->path / AudioPreferences::FileName;
    WriteBytes(file, "{ not json");
    const fs::path loop = saves->path / "preferences.json.broken";
    fs::create_symlink(loop.filename(), loop);
    LogCapture log;
    EXPECT_EQ(AudioPreferences::Load(saves->path.string()), AudioPreferences{});
    EXPECT_EQ(ReadBytes(saves->path / "preferences.json.broken1"), "{ not json");
    EXPECT_EQ(fs::read_symlink(loop), loop.filename());
    EXPECT_FALSE(JsonFile::Exists(file));
    EXPECT_TRUE(LogMentions(log, "kept as preferences.json.broken1"));
}

TEST_F(ForeignEntry, AFileLargerThanAnyOfOursIsNotReadWhole) {
    saves.emplace();
    // Valid JSON, padded past the limit: read whole it would load.
    const std::string big = SaveWithGold(9) + std::string(JsonFile::MaxFileBytes, ' ');
    WriteBytes(saves->path / "save.json", big);
    WriteBytes(saves->path / "save.json.bak", SaveWithGold(555));
    SaveStore store(saves->path);
    EXPECT_EQ(store.LoadFile(), SaveStore::LoadResult::LoadedBackup);
    EXPECT_EQ(store.LoadValue("SaveRecord")["Gold"], 555);
    const auto aside = FilesStartingWith(saves->path, "save.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), big.size()) << "kept aside whole";
}

}  // namespace

#pragma once
// File handling shared by the save store, the stored settings and the sound preferences:
// reading a JSON object with a reason when it cannot be used, keeping a broken file aside, and
// writing atomically with rotated backups.
//
// The game's own files are regular files in the save folder. A name there that holds anything
// else (a symbolic link, a FIFO, a device, a folder) is not ours: it is never opened for
// reading, never renamed, never written over and never followed, so a planted link cannot
// make the game read or replace a file elsewhere, and a FIFO cannot stall it.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

class JsonFile {
public:
    // Deepest nesting a stored file may have (the root object is level 1). Our own files stay
    // below 10; anything deeper is damage, and refusing it keeps every later walk bounded.
    static constexpr int MaxDepth = 64;
    // Backup generations kept beside a file written with backups: "<name>.bak" is the newest,
    // then ".bak2", ".bak3"; the oldest is rotated out.
    static constexpr int BackupGenerations = 3;

    // Largest file the game reads; its own files stay far below (a save is tens of kilobytes).
    static constexpr std::size_t MaxFileBytes = 8u << 20;

    using Validator = std::function<bool(const nlohmann::json& root, std::string& why)>;

    enum class Found {
        Object,   // a regular file holding a JSON object (that `validate` accepted)
        Missing,  // nothing under the name
        Broken,   // a regular file whose bytes are no object of ours: it may be kept aside
        NotOurs,  // a link, FIFO, device or folder, or a file that cannot be read: left as it is
    };
    struct Reading {
        Found found = Found::Missing;
        nlohmann::json root;  // with Object
        std::string why;      // with Broken and NotOurs: what is wrong, to follow the file's name
    };
    // Reads the file without following a link and without blocking, at most MaxFileBytes. Broken:
    // empty, larger than MaxFileBytes, not JSON, nested deeper than MaxDepth, not an object, or
    // rejected by `validate`.
    static Reading ReadObject(const std::filesystem::path& file, const Validator& validate = {});

    // The bytes of a regular file, read the same way; nothing with `why` set otherwise (and
    // `notOurs` true when the name holds something else than a regular file or cannot be read,
    // false when it is missing or too large).
    static std::optional<std::string> ReadBytes(const std::filesystem::path& file, std::string& why,
                                                bool* notOurs = nullptr, std::size_t limit = MaxFileBytes);
    // Whether anything, of any kind, stands under the name (a dangling link counts).
    static bool Exists(const std::filesystem::path& file);
    // Whether the name holds a regular file (links not followed).
    static bool IsRegularFile(const std::filesystem::path& file);

    // Renames the regular file `file` to "<name>.corrupt-<time>" beside it (a free name, never
    // overwriting) and returns the new path; empty when it is no regular file or the rename
    // failed.
    static std::filesystem::path SetAside(const std::filesystem::path& file);
    // The same name, but a copy: the file itself stays where it is.
    static std::filesystem::path CopyAside(const std::filesystem::path& file);
    // A durable copy of the regular file `from` as `to`, a name that must be free; false with
    // `why` set (the partial copy removed).
    static bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why);

    // "<file>.bak" for generation 1, "<file>.bak<n>" after it.
    static std::filesystem::path BackupPath(const std::filesystem::path& file, int generation);

    // Writes `bytes` to a fresh temporary file beside `file` (made exclusively, never through a
    // link), checking every write and the close, syncs it, rotates `backups` generations (the
    // live file becomes ".bak" through a hard link, so it never goes missing), renames the
    // temporary file over the live one and syncs the folder. A live name that holds anything
    // but a regular file the game can read is never replaced: the write fails. A backup name
    // that holds something else is neither moved nor written over. On failure the live file is
    // untouched and `why` says what failed. Problems that do not fail the write (a backup that
    // could not be rotated, a folder that could not be synced) are appended to `warnings`, one
    // per line. Safe to call from any thread: it does not log.
    static bool WriteAtomically(const std::filesystem::path& file, std::string_view bytes, int backups,
                                std::string& why, std::string* warnings = nullptr);

    // Serialises without throwing: invalid UTF-8 is replaced, NaN and infinity become 0
    // (each one logged with the file label and its JSON pointer, `at` being the pointer of
    // `root` in the file). Nothing when the value is nested deeper than `depthLimit` (it
    // could not be read back), with `why` set; a value stored under a file's root may be one
    // level less deep than the file.
    static std::optional<std::string> Dump(const nlohmann::json& root, std::string_view fileLabel, std::string& why,
                                           std::string_view at = "", int depthLimit = MaxDepth);
    // Levels of nesting of `value` (a scalar is 1), walked without recursion.
    static int Depth(const nlohmann::json& value);

    // Test seam: called before each step of a write ("open", "write", "sync", "close",
    // "rename"), returning true makes that step fail as if the disk were full; and before a
    // file is opened for reading ("read <path>"), returning true makes it unreadable as if
    // access were denied. Set it only while no write is running.
    using FaultHook = std::function<bool(std::string_view step)>;
    static void SetFaultHookForTests(FaultHook hook);
};

}  // namespace Engine

#pragma once
// File handling shared by the save store and the stored settings: reading a JSON object with
// a reason when it cannot be used, keeping a broken file aside, and writing atomically with
// rotated backups.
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

    using Validator = std::function<bool(const nlohmann::json& root, std::string& why)>;

    // The file's JSON object, or nothing with `why` set (missing, unreadable, not JSON, nested
    // deeper than MaxDepth, not an object, or rejected by `validate`).
    static std::optional<nlohmann::json> ReadObject(const std::filesystem::path& file, const Validator& validate,
                                                    std::string& why);

    // Renames `file` to "<name>.corrupt-<time>" beside it (a free name, never overwriting) and
    // returns the new path; empty when even the rename failed.
    static std::filesystem::path SetAside(const std::filesystem::path& file);
    // The same name, but a copy: the file itself stays where it is.
    static std::filesystem::path CopyAside(const std::filesystem::path& file);

    // "<file>.bak" for generation 1, "<file>.bak<n>" after it.
    static std::filesystem::path BackupPath(const std::filesystem::path& file, int generation);

    // Follows symbolic links from `file` to the path that really holds the data (which need
    // not exist yet). Empty with `why` set for a loop or an unreadable link.
    static std::filesystem::path ResolveLinks(const std::filesystem::path& file, std::string& why);

    // Writes `bytes` to a temporary file beside the real file (links followed), checking every
    // write and the close, syncs it, rotates `backups` generations (the live file becomes
    // ".bak" through a hard link, so it never goes missing), renames the temporary file over
    // the live one and syncs the folder. On failure the live file is untouched and `why` says
    // what failed. Problems that do not fail the write (a backup that could not be rotated,
    // a folder that could not be synced) are appended to `warnings`, one per line.
    // Safe to call from any thread: it does not log.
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
    // "rename"); returning true makes that step fail as if the disk were full. Set it only
    // while no write is running.
    using FaultHook = std::function<bool(std::string_view step)>;
    static void SetFaultHookForTests(FaultHook hook);
};

}  // namespace Engine

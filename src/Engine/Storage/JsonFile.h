#pragma once
// File handling shared by the save store and the stored settings: reading a JSON object with
// a reason when it cannot be used, keeping a broken file aside, and writing atomically.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

class JsonFile {
public:
    using Validator = std::function<bool(const nlohmann::json& root, std::string& why)>;

    // The file's JSON object, or nothing with `why` set (missing, unreadable, not JSON, not an
    // object, or rejected by `validate`).
    static std::optional<nlohmann::json> ReadObject(const std::filesystem::path& file, const Validator& validate,
                                                    std::string& why);

    // Renames `file` to "<name>.corrupt-<time>" beside it (a free name, never overwriting) and
    // returns the new path; empty when even the rename failed.
    static std::filesystem::path SetAside(const std::filesystem::path& file);

    // Writes `bytes` to a temporary file in the same folder, checking every write and the
    // close, syncs it, renames it over `file` and syncs the folder. When `keepBackup` and the
    // file exists, the old file first becomes "<name>.bak". On failure `file` is untouched
    // and `why` says what failed.
    static bool WriteAtomically(const std::filesystem::path& file, std::string_view bytes, bool keepBackup,
                                std::string& why);

    // Serialises without throwing: invalid UTF-8 is replaced, NaN and infinity become 0
    // (each one logged with its path).
    static std::string Dump(const nlohmann::json& root, std::string_view fileLabel);

    // Test seam: called before each step of a write ("open", "write", "sync", "close",
    // "rename"); returning true makes that step fail as if the disk were full.
    using FaultHook = std::function<bool(std::string_view step)>;
    static void SetFaultHookForTests(FaultHook hook);
};

}  // namespace Engine

#pragma once
// The key-value save facility: named JSON values cached from one save file (save.json) and
// written back whole, atomically, by a writer thread of the store. The last three good files
// are kept as save.json.bak, .bak2 and .bak3; a broken file is kept aside, never deleted.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Storage/FileWriter.h"

namespace Engine {

class SaveStore {
public:
    enum class LoadResult { Loaded, LoadedBackup, LoadedDamaged, NoFile, RecoveredFresh };

    // How the caller judges a file that is readable JSON: whole; holding something usable but
    // damaged (a newer whole backup is better, and with none it is used with repairs); or
    // holding nothing usable (it is kept aside like an unreadable file).
    enum class Verdict { Usable, Damaged, Unusable };
    using Validator = std::function<Verdict(const nlohmann::json& root, std::string& why)>;

    explicit SaveStore(std::filesystem::path folder);
    // Finishes the write still waiting, if any.
    ~SaveStore() = default;
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Reads save.json, else its backups newest first, into the cache. A file that does not
    // read as a save (not JSON, truncated, empty, random bytes, nested too deep, too large) or
    // that `validate` finds Unusable is renamed aside as "<name>.corrupt-<time>" with a warning
    // naming it. A name that holds no regular file (a link, a FIFO, a device, a folder) or a
    // file that cannot be read is passed over with a warning and left exactly as it is. The
    // first Usable file is taken; a Damaged file newer than it is kept aside too. With no
    // Usable file the newest Damaged one is taken as it is (a copy kept aside), else the cache
    // starts empty.
    LoadResult LoadFile(const Validator& validate = {});
    // Later loads and saves work on the cache (it is the only location this store has; the
    // step is kept so the start-up reads as the game expects).
    void MakeCacheDefault() { _cacheIsDefault = true; }
    bool CacheIsDefault() const { return _cacheIsDefault; }

    bool HasKey(const std::string& key) const;
    nlohmann::json LoadValue(const std::string& key) const;  // null when absent
    // False (logged, the old value kept) for a value nested deeper than a file may be.
    bool SaveValue(const std::string& key, const nlohmann::json& value);
    // Stores a value its owner has already encoded: one JSON value, valid UTF-8, finite and
    // within JsonFile::MaxDepth. The game's record takes this path because it encodes fast.
    void SaveEncodedValue(const std::string& key, std::string jsonText);

    // Puts the cache into the file's bytes on this thread and hands them to the writer
    // thread; returns at once. A write that has not started yet is replaced by this one.
    void RequestWrite();
    // Blocks until every requested write is done; true when the newest one succeeded.
    bool WaitForWrites();
    // Atomic and durable; waits. False on failure (logged), the old file intact.
    bool WriteFile();
    // For the thread that requests writes: outcomes that arrived since the last call, each
    // failure and warning logged once. Nothing when no write finished since; else whether
    // the newest succeeded.
    std::optional<bool> TakeWriteOutcome();
    FileWriter::Status WriteStatus() const { return _writer.Current(); }

    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path FilePath() const { return _folder / "save.json"; }
    static std::filesystem::path DefaultFolder();

private:
    void RemoveStaleTemporaries(const std::filesystem::path& file);
    std::optional<bool> Report(const FileWriter::Status& status);

    std::filesystem::path _folder;
    std::map<std::string, std::string> _values;  // key -> its value as JSON text
    bool _cacheIsDefault = false;
    std::uint64_t _reportedAttempts = 0;
    FileWriter _writer;
};

}  // namespace Engine

#pragma once
// The key-value save facility: named JSON values cached from one save file (save.json) and
// written back whole, atomically. A broken file is kept aside, never deleted.
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

class SaveStore {
public:
    enum class LoadResult { Loaded, LoadedBackup, NoFile, RecoveredFresh };

    explicit SaveStore(std::filesystem::path folder);

    // Reads save.json into the cache. A file that cannot be read (not JSON, truncated, empty,
    // random bytes, or rejected by `validate`) is renamed aside as save.json.corrupt-<time>,
    // a warning names it in the log, then save.json.bak is tried the same way, else the
    // cache starts empty.
    LoadResult LoadFile(const std::function<bool(const nlohmann::json& root, std::string& why)>& validate = {});
    // Later loads and saves work on the cache (it is the only location this store has; the
    // step is kept so the start-up reads as the game expects).
    void MakeCacheDefault() { _cacheIsDefault = true; }
    bool CacheIsDefault() const { return _cacheIsDefault; }

    bool HasKey(const std::string& key) const;
    nlohmann::json LoadValue(const std::string& key) const;  // null when absent
    void SaveValue(const std::string& key, nlohmann::json value);
    // Atomic and durable; false on failure (logged), the old file intact, retried next time.
    bool WriteFile();

    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path FilePath() const { return _folder / "save.json"; }
    static std::filesystem::path DefaultFolder();

private:
    void RemoveStaleTemporaries();

    std::filesystem::path _folder;
    nlohmann::json _cache = nlohmann::json::object();
    bool _cacheIsDefault = false;
};

}  // namespace Engine

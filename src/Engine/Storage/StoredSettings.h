#pragma once
// Small integer settings kept outside the save (settings.json beside it), written atomically
// on every change, with the last three good files kept as settings.json.bak, .bak2 and .bak3.
// The game reaches the current store like a platform service.
#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

class StoredSettings {
public:
    // Loads at once. A broken file is kept aside (settings.json.corrupt-<time>) and the
    // newest readable backup is used, else the settings start empty. A save folder entry
    // that is a symbolic link is read and written through.
    explicit StoredSettings(std::filesystem::path folder);
    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    // `defaultValue` when the key is absent, or (with one warning naming the key) when its
    // stored value is not a whole number within the range of int.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    // Written at once; a failed write is logged, the value stays in memory and the file is
    // written again with the next change.
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    bool WriteFile();

    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path FilePath() const { return _folder / "settings.json"; }

    // The current world's store (null when it has none); MakeCurrent hands it to that world.
    static StoredSettings* Current();
    void MakeCurrent();

private:
    std::filesystem::path _folder;
    nlohmann::json _values = nlohmann::json::object();
    mutable std::set<std::string> _warnedKeys;
};

}  // namespace Engine

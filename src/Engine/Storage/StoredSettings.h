#pragma once
// Small integer settings kept outside the save (settings.json beside it), written atomically
// on every change, with the last three good files kept as settings.json.bak, .bak2 and .bak3.
// A change whose write failed stays in memory as unwritten and is written again by the next
// change or flush; the game root flushes with every save, so a change is as durable as the
// save. The game reaches the current store like a platform service.
#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

class StoredSettings {
public:
    // Loads at once. A broken file is kept aside (settings.json.corrupt-<time>) and the
    // newest readable backup is used, else the settings start empty. A name that holds no
    // regular file (a link, a FIFO, a device, a folder) or a file that cannot be read is
    // passed over and left as it is.
    explicit StoredSettings(std::filesystem::path folder);
    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    // `defaultValue` when the key is absent, or (with one warning naming the key) when its
    // stored value is not a whole number within the range of int, or within [min, max].
    int GetInt(const std::string& key, int defaultValue = 0) const;
    int GetInt(const std::string& key, int defaultValue, int min, int max) const;
    // Written at once; false when the write failed (logged): the value stays in memory,
    // unwritten, and the file is written again with the next change or flush.
    bool SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    // Writes the settings if a change is still unwritten; true when nothing is left unwritten.
    bool Flush();
    bool HasUnwrittenChange() const { return _unwritten; }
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
    bool _unwritten = false;
};

}  // namespace Engine

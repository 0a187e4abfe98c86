#include "Engine/Storage/SaveStore.h"

#include <SDL.h>

#include <optional>

#include "Engine/Core/Log.h"
#include "Engine/Storage/JsonFile.h"

namespace Engine {
namespace fs = std::filesystem;

SaveStore::SaveStore(fs::path folder) : _folder(std::move(folder)) {}

SaveStore::LoadResult SaveStore::LoadFile(const std::function<bool(const nlohmann::json&, std::string&)>& validate) {
    _cache = nlohmann::json::object();
    const fs::path main = FilePath();
    const fs::path bak = main.string() + ".bak";
    bool keptAside = false;
    RemoveStaleTemporaries();

    // Returns the file's object, or keeps a broken file aside and returns nothing.
    auto tryRead = [&](const fs::path& file) -> std::optional<nlohmann::json> {
        std::error_code ec;
        if (!fs::exists(file, ec)) return std::nullopt;
        std::string why;
        if (auto root = JsonFile::ReadObject(file, validate, why)) return root;
        fs::path aside = JsonFile::SetAside(file);
        keptAside = true;
        Log::Warning("save file " + file.string() + " " + why + "; kept aside as " +
                     (aside.empty() ? std::string("(rename failed, left in place)") : aside.string()));
        return std::nullopt;
    };

    if (auto root = tryRead(main)) {
        _cache = std::move(*root);
        return LoadResult::Loaded;
    }
    if (auto root = tryRead(bak)) {
        _cache = std::move(*root);
        Log::Warning("save restored from backup " + bak.string());
        return LoadResult::LoadedBackup;
    }
    if (keptAside) {
        Log::Warning("no readable save in " + _folder.string() + "; starting fresh");
        return LoadResult::RecoveredFresh;
    }
    return LoadResult::NoFile;
}

void SaveStore::RemoveStaleTemporaries() {
    // Left by a write that was cut off (the process was killed); the save itself is intact.
    std::error_code ec;
    if (!fs::is_directory(_folder, ec)) return;
    for (const auto& entry : fs::directory_iterator(_folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("save.json.tmp-", 0) == 0 || name == "save.json.bak.tmp") fs::remove(entry.path(), ec);
    }
}

bool SaveStore::HasKey(const std::string& key) const { return _cache.contains(key); }

nlohmann::json SaveStore::LoadValue(const std::string& key) const {
    auto it = _cache.find(key);
    return it == _cache.end() ? nlohmann::json() : *it;
}

void SaveStore::SaveValue(const std::string& key, nlohmann::json value) { _cache[key] = std::move(value); }

bool SaveStore::WriteFile() {
    std::error_code ec;
    fs::create_directories(_folder, ec);
    const std::string bytes = JsonFile::Dump(_cache, "save.json");
    std::string why;
    if (!JsonFile::WriteAtomically(FilePath(), bytes, /*keepBackup=*/true, why)) {
        Log::Error("could not write save " + FilePath().string() + ": " + why + "; will retry at the next save");
        return false;
    }
    return true;
}

fs::path SaveStore::DefaultFolder() {
    char* pref = SDL_GetPrefPath("Cannery", "CanneryVillage");
    if (!pref) return fs::current_path() / "saves";
    fs::path folder = pref;
    SDL_free(pref);
    return folder;
}

}  // namespace Engine

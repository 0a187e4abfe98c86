/*
 * Holds all settings in one JSON object, loaded once by the constructor and written out whole on
 * each change. The _unwritten flag links SetInt, WriteFile and Flush: it is raised before a write
 * and lowered only by a successful one. Reads check type and range at the time of use, so a bad
 * stored value stays in the object until it is set again.
 */
#include "Engine/Storage/StoredSettings.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/JsonFile.h"

namespace Engine {
namespace fs = std::filesystem;

StoredSettings::StoredSettings(fs::path folder) : _folder(std::move(folder)) {
    // Generation 0 is settings.json itself, higher ones are its backups. The first that reads as
    // an object ends the search; if none does, _values stays the empty object it started as.
    for (int generation = 0; generation <= JsonFile::BackupGenerations; ++generation) {
        const fs::path file = generation == 0 ? FilePath() : JsonFile::BackupPath(FilePath(), generation);
        JsonFile::Reading read = JsonFile::ReadObject(file);
        if (read.found == JsonFile::Found::Missing) continue;
        if (read.found == JsonFile::Found::Object) {
            _values = std::move(read.root);
            if (generation > 0) Log::Warning("settings restored from backup " + file.string());
            return;
        }
        if (read.found == JsonFile::Found::NotOurs) {
            Log::Warning("settings file " + file.string() + " " + read.why + "; it is left as it is and passed over");
            continue;
        }
        const fs::path aside = JsonFile::SetAside(file);
        Log::Warning("settings file " + file.string() + " " + read.why + "; kept aside as " +
                     (aside.empty() ? std::string("(rename failed, left in place)") : aside.string()));
    }
}

StoredSettings::~StoredSettings() {
    // The world may already be gone, or may have been given another store since; only a pointer to
    // this one is withdrawn.
    if (World* world = World::CurrentOrNull(); world && world->Settings() == this) world->SetSettings(nullptr);
}

int StoredSettings::GetInt(const std::string& key, int defaultValue) const {
    return GetInt(key, defaultValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int StoredSettings::GetInt(const std::string& key, int defaultValue, int min, int max) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const bool whole = it->is_number_integer();  // signed or unsigned
    std::optional<std::int64_t> value;
    if (it->is_number_unsigned()) {
        // Unsigned values beyond the 64-bit signed maximum would change sign in the cast, so they
        // leave `value` empty and end in the default.
        if (it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            value = static_cast<std::int64_t>(it->get<std::uint64_t>());
    } else if (whole) {
        value = it->get<std::int64_t>();
    }
    // Compared in 64 bits before narrowing: a stored 3000000000 fails against an int maximum of
    // 2147483647 instead of wrapping.
    if (value && *value >= min && *value <= max) return static_cast<int>(*value);
    // The insert succeeds only the first time, so a setting read every frame warns once. SetInt
    // removes the key, which lets a later bad value warn again.
    if (_warnedKeys.insert(key).second) {
        const bool anyInt = min == std::numeric_limits<int>::min() && max == std::numeric_limits<int>::max();
        const std::string range =
            anyInt ? "outside the range of a whole number setting"
                   : "outside the " + std::to_string(min) + " to " + std::to_string(max) + " this setting takes";
        Log::Warning("settings: \"" + key + "\" holds " +
                     it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 40) + ", " +
                     (whole ? range : std::string("not a whole number")) + "; using " + std::to_string(defaultValue));
    }
    return defaultValue;
}

bool StoredSettings::HasKey(const std::string& key) const { return _values.contains(key); }

bool StoredSettings::SetInt(const std::string& key, int value) {
    _values[key] = value;
    _warnedKeys.erase(key);
    // Raised before the write, so a failed one leaves the change marked for Flush.
    _unwritten = true;
    return WriteFile();
}

// With nothing unwritten this succeeds without touching the disk.
bool StoredSettings::Flush() { return !_unwritten || WriteFile(); }

bool StoredSettings::WriteFile() {
    std::string why, warnings;
    std::optional<std::string> bytes = JsonFile::Dump(_values, "settings.json", why);
    // `why` is filled by whichever step failed, encoding or writing. The whole object is written,
    // so one success also covers changes whose own write failed earlier.
    if (bytes && JsonFile::WriteAtomically(FilePath(), *bytes, JsonFile::BackupGenerations, why, &warnings)) {
        std::istringstream lines(warnings);
        for (std::string line; std::getline(lines, line);) Log::Warning("settings: " + line);
        _unwritten = false;
        return true;
    }
    Log::Error("could not write settings " + FilePath().string() + ": " + why + "; will retry at the next save");
    return false;
}

StoredSettings* StoredSettings::Current() {
    World* world = World::CurrentOrNull();
    return world ? world->Settings() : nullptr;
}

// The world is handed a plain pointer, which the destructor takes back.
void StoredSettings::MakeCurrent() { World::Current().SetSettings(this); }

}  // namespace Engine

/*
 * Holds settings in memory as one JSON object, read by the constructor from settings.json or its
 * newest readable backup. Lookups use only the memory; SetInt also writes the whole file at once,
 * on the calling thread. One object at a time can be registered with the World through
 * MakeCurrent, for Current to find, and the destructor withdraws it.
 */
#include "Engine/Storage/StoredSettings.h"

#include <cstdint>
#include <limits>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/JsonFile.h"

namespace Engine {
namespace fs = std::filesystem;

StoredSettings::StoredSettings(fs::path folder) : _folder(std::move(folder)) {
    std::string linkWhy;
    fs::path main = JsonFile::ResolveLinks(FilePath(), linkWhy);
    // If the links cannot be followed, the plain path is tried. When no file is readable the loop
    // ends with _values as it was initialised, and lookups give their defaults.
    if (main.empty()) main = FilePath();
    for (int generation = 0; generation <= JsonFile::BackupGenerations; ++generation) {
        const fs::path file = generation == 0 ? main : JsonFile::BackupPath(main, generation);
        std::error_code ec;
        if (!fs::exists(file, ec)) continue;
        std::string why;
        if (auto root = JsonFile::ReadObject(file, {}, why)) {
            _values = std::move(*root);
            if (generation > 0) Log::Warning("settings restored from backup " + file.string());
            return;
        }
        const fs::path aside = JsonFile::SetAside(file);
        Log::Warning("settings file " + file.string() + " " + why + "; kept aside as " +
                     (aside.empty() ? std::string("(rename failed, left in place)") : aside.string()));
    }
}

StoredSettings::~StoredSettings() {
    // Withdraws only its own registration, so destroying an older object leaves a newer one in
    // place.
    if (World* world = World::CurrentOrNull(); world && world->Settings() == this) world->SetSettings(nullptr);
}

int StoredSettings::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const bool whole = it->is_number_integer();  // signed or unsigned
    // The library's is_number_integer is true for unsigned numbers too, so they are handled first
    // by their own type. 3000000000 is above 2147483647 and falls through to the warning as out of
    // range; 2.0 is stored as a float and counts as not whole.
    if (it->is_number_unsigned() &&
        it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return static_cast<int>(it->get<std::uint64_t>());
    if (it->is_number_integer() && !it->is_number_unsigned()) {
        const std::int64_t v = it->get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    }
    // insert reports true only for a new key, so repeated lookups of one bad setting log a single
    // warning. The cut at 40 characters keeps a large value from flooding the log.
    if (_warnedKeys.insert(key).second)
        Log::Warning("settings: \"" + key + "\" holds " +
                     it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 40) + ", " +
                     (whole ? "outside the range of a whole number setting" : "not a whole number") + "; using " +
                     std::to_string(defaultValue));
    return defaultValue;
}

bool StoredSettings::HasKey(const std::string& key) const { return _values.contains(key); }

// If the write fails, the value still holds in memory and goes out with the next change.
void StoredSettings::SetInt(const std::string& key, int value) {
    _values[key] = value;
    WriteFile();
}

bool StoredSettings::WriteFile() {
    std::string why, warnings;
    std::optional<std::string> bytes = JsonFile::Dump(_values, "settings.json", why);
    // When Dump refuses, nothing is written and the live file stays; `why` then carries its reason
    // into the same error line as a failed write.
    if (bytes && JsonFile::WriteAtomically(FilePath(), *bytes, JsonFile::BackupGenerations, why, &warnings)) {
        std::istringstream lines(warnings);
        for (std::string line; std::getline(lines, line);) Log::Warning("settings: " + line);
        return true;
    }
    Log::Error("could not write settings " + FilePath().string() + ": " + why + "; will retry at the next change");
    return false;
}

// Null when there is no world, so callers must test the result.
StoredSettings* StoredSettings::Current() {
    World* world = World::CurrentOrNull();
    return world ? world->Settings() : nullptr;
}

void StoredSettings::MakeCurrent() { World::Current().SetSettings(this); }

}  // namespace Engine

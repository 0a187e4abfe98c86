#include "Engine/Audio/AudioPreferences.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Storage/JsonFile.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Moves a broken file out of the way without overwriting an earlier broken one, or anything
// else that stands under the name (a link, even one that leads nowhere or in a loop).
std::string KeepAside(const fs::path& file) {
    fs::path target;
    for (int i = 0;; ++i) {
        if (i == 1000) return {};  // a folder that cannot even be looked into
        target = file;
        target += i == 0 ? ".broken" : ".broken" + std::to_string(i);
        if (!JsonFile::Exists(target)) break;
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    return ec ? std::string() : target.filename().string();
}

bool ReadVolume(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return false;
    // Clamped as a double: a huge number does not fit a float.
    out = static_cast<float>(std::clamp(it->get<double>(), 0.0, 1.0));
    return true;
}

}  // namespace

AudioPreferences AudioPreferences::Load(const std::string& folder) {
    AudioPreferences prefs;
    fs::path file = fs::path(folder) / FileName;
    // The shared reader refuses files nested deeper than any preferences file can be, and
    // leaves alone what is not a file of ours.
    JsonFile::Reading reading = JsonFile::ReadObject(file);
    if (reading.found == JsonFile::Found::Missing) return prefs;
    if (reading.found == JsonFile::Found::NotOurs) {
        Log::Warning("Preferences file " + file.string() + " " + reading.why +
                     "; it is left as it is; using default sound settings");
        return prefs;
    }
    const nlohmann::json& j = reading.root;
    AudioPreferences read;
    bool ok = j.is_object() && ReadVolume(j, "masterVolume", read.masterVolume) &&
              ReadVolume(j, "musicVolume", read.musicVolume) && ReadVolume(j, "effectsVolume", read.effectsVolume);
    if (ok && j.contains("mute")) {
        if (j["mute"].is_boolean())
            read.mute = j["mute"].get<bool>();
        else
            ok = false;
    }
    if (ok) return read;
    std::string kept = KeepAside(file);
    Log::Warning("Preferences file " + file.filename().string() + " is broken; " +
                 (kept.empty() ? std::string("it could not be moved aside") : "kept as " + kept) +
                 "; using default sound settings");
    return prefs;
}

bool AudioPreferences::Save(const std::string& folder) const {
    nlohmann::json j{
        {"masterVolume", masterVolume}, {"musicVolume", musicVolume}, {"effectsVolume", effectsVolume}, {"mute", mute}};
    // Synced and renamed over the old file; never written through a link or over anything
    // that is not a file of ours.
    const fs::path file = fs::path(folder) / FileName;
    std::string why;
    if (!JsonFile::WriteAtomically(file, j.dump(2) + "\n", 0, why)) {
        Log::Error("Could not write " + file.string() + ": " + why);
        return false;
    }
    return true;
}

}  // namespace Engine

#include "Engine/Audio/AudioPreferences.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Moves a broken file out of the way without overwriting an earlier broken one.
std::string KeepAside(const fs::path& file) {
    fs::path target;
    for (int i = 0;; ++i) {
        target = file;
        target += i == 0 ? ".broken" : ".broken" + std::to_string(i);
        if (!fs::exists(target)) break;
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    return ec ? std::string() : target.filename().string();
}

bool ReadVolume(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return false;
    out = std::clamp(it->get<float>(), 0.f, 1.f);
    return true;
}

}  // namespace

AudioPreferences AudioPreferences::Load(const std::string& folder) {
    AudioPreferences prefs;
    fs::path file = fs::path(folder) / FileName;
    std::error_code ec;
    if (!fs::exists(file, ec)) return prefs;
    std::ifstream in(file);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    in.close();
    AudioPreferences read;
    bool ok = !j.is_discarded() && j.is_object() && ReadVolume(j, "masterVolume", read.masterVolume) &&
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
    fs::path file = fs::path(folder) / FileName;
    fs::path temp = file;
    temp += ".tmp";
    std::error_code ec;
    fs::create_directories(folder, ec);
    {
        std::ofstream out(temp, std::ios::trunc);
        out << j.dump(2) << '\n';
        out.flush();
        if (!out) {
            Log::Error("Could not write " + temp.string());
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        Log::Error("Could not replace " + file.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace Engine

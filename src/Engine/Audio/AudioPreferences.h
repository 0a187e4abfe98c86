#pragma once
// The player's sound settings, kept in preferences.json in the save folder. A file that cannot
// be read is kept aside under a new name and the defaults are used.
#include <string>

namespace Engine {

struct AudioPreferences {
    float masterVolume = 1.f;
    float musicVolume = 0.6f;
    float effectsVolume = 0.8f;
    bool mute = false;

    static constexpr const char* FileName = "preferences.json";
    static AudioPreferences Load(const std::string& folder);
    // Written to a temporary file and renamed over the old one. False (and logged) on failure.
    bool Save(const std::string& folder) const;

    float EffectiveMusic() const { return mute ? 0.f : masterVolume * musicVolume; }
    float EffectiveEffects() const { return mute ? 0.f : masterVolume * effectsVolume; }
    bool operator==(const AudioPreferences&) const = default;
};

}  // namespace Engine

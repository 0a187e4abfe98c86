#pragma once
// The player's sound settings as the settings panel changes them: read from the stored
// preferences (preferences.json beside the save), handed to the run's sound player at once,
// and written back a moment after the last change (a slider being dragged changes them every
// frame), when the panel closes, and when the app goes to the background or quits.
#include <filesystem>

#include "Engine/Audio/AudioPreferences.h"
#include "Engine/Core/Event.h"

class SoundSettings {
public:
    // Seconds of real time after the last change before it is written.
    static constexpr float WriteDelay = 0.5f;

    explicit SoundSettings(std::filesystem::path folder);
    ~SoundSettings();
    SoundSettings(const SoundSettings&) = delete;
    SoundSettings& operator=(const SoundSettings&) = delete;

    const Engine::AudioPreferences& Preferences() const { return _prefs; }
    // Volumes are kept within 0..1.
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    // Written at once: a tap is a decision, not a drag.
    void SetMute(bool mute);

    // Counts real time towards the delayed write.
    void Tick(float unscaledDeltaTime);
    // Writes a change not yet written; true when nothing is left unwritten.
    bool Flush();
    bool HasUnwrittenChange() const { return _dirty; }

private:
    void Changed();
    void Apply() const;

    std::filesystem::path _folder;
    Engine::AudioPreferences _prefs;
    bool _dirty = false;
    float _sinceChange = 0.f;
    bool _tickWrites = false;
    Engine::SubscriptionId _pauseSubscription = 0;
    Engine::SubscriptionId _quitSubscription = 0;
};

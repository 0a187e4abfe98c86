#pragma once
// The game's two sound sources: one for effects, where a new clip replaces the one playing, and
// one for the looping music. Without a sound device (headless runs, CI) everything still works
// and simply makes no sound.
#include <memory>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioPreferences.h"

namespace Engine {

class AudioPlayer {
public:
    AudioPlayer();
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Opens the sound device; false (logged once) when there is none, and the player stays silent.
    // Music asked for before starts playing once the device is open.
    bool OpenDevice();
    bool HasDevice() const;

    void PlayEffect(const AudioClip* clip);
    void StopEffect();
    void PlayMusic(const AudioClip* clip);
    void StopMusic();

    void SetPreferences(const AudioPreferences& prefs);
    const AudioPreferences& Preferences() const { return _prefs; }

    // The player bound to the sound device for the current world's run (set by the app), or null.
    static AudioPlayer* Shared();
    static void SetShared(AudioPlayer* player);

    const AudioClip* CurrentEffect() const { return _effect; }
    const AudioClip* CurrentMusic() const { return _music; }

private:
    struct Device;
    std::unique_ptr<Device> _device;
    AudioPreferences _prefs;
    const AudioClip* _effect = nullptr;
    const AudioClip* _music = nullptr;
};

}  // namespace Engine

/*
 * Keeps the audio preferences in memory, hands each real change to the sound player at once and
 * writes it to the folder later. The setters go through Changed, which marks the change unwritten
 * and restarts the delay that Tick counts. Flush does the writing, and a failed write leaves the
 * change marked.
 */
#include "UI/Settings/SoundSettings.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioPlayer.h"
#include "Engine/Core/Application.h"

namespace {
// 1.3 becomes 1 and -0.2 becomes 0; NaN and the infinities become 0, as clamp alone would not stop
// a NaN.
float Volume(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
}  // namespace

SoundSettings::SoundSettings(std::filesystem::path folder)
    : _folder(std::move(folder)), _prefs(Engine::AudioPreferences::Load(_folder.string())) {
    Apply();
    _pauseSubscription = Engine::Application::PauseChanged().Subscribe([this](bool paused) {
        if (paused) Flush();
    });
    _quitSubscription = Engine::Application::Quitting().Subscribe([this] { Flush(); });
}

SoundSettings::~SoundSettings() {
    // Both handlers capture this object, so they must go before it does.
    Engine::Application::PauseChanged().Unsubscribe(_pauseSubscription);
    Engine::Application::Quitting().Unsubscribe(_quitSubscription);
    Flush();
}

void SoundSettings::SetMusicVolume(float volume) {
    // Compares the limited value, so dragging on past the end (1.2 when 1 is stored) does not
    // restart the delay.
    if (Volume(volume) == _prefs.musicVolume) return;
    _prefs.musicVolume = Volume(volume);
    Changed();
}

void SoundSettings::SetSoundVolume(float volume) {
    if (Volume(volume) == _prefs.effectsVolume) return;
    _prefs.effectsVolume = Volume(volume);
    Changed();
}

void SoundSettings::SetMute(bool mute) {
    if (mute == _prefs.mute) return;
    _prefs.mute = mute;
    Changed();
    Flush();
}

void SoundSettings::Changed() {
    Apply();
    _dirty = true;
    // Changes at 0 s and 0.3 s lead to one write at about 0.8 s.
    _sinceChange = 0.f;
    _tickWrites = true;
}

void SoundSettings::Apply() const {
    if (Engine::AudioPlayer* player = Engine::AudioPlayer::Shared()) player->SetPreferences(_prefs);
}

void SoundSettings::Tick(float unscaledDeltaTime) {
    if (!_dirty || !_tickWrites) return;
    _sinceChange += unscaledDeltaTime;
    if (_sinceChange < WriteDelay) return;
    // One try per change from here: a folder that cannot be written is not asked every frame.
    _tickWrites = false;
    Flush();
}

bool SoundSettings::Flush() {
    // A failed write is logged by the preferences and tried again with the next change or flush.
    if (_dirty && _prefs.Save(_folder.string())) _dirty = false;
    return !_dirty;
}

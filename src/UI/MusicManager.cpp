/*
 * Plays effects and music through two player pointers, which SetSources points at the manager's
 * own player when given null. Awake takes the shared player and loads the clips and music, which
 * Start then needs to begin the music.
 */
#include "UI/MusicManager.h"

#include "Engine/Audio/AudioPlayer.h"
#include "Engine/Audio/SoundBank.h"

MusicManager::MusicManager() : _ownPlayer(std::make_unique<Engine::AudioPlayer>()) {
    audioSource = _ownPlayer.get();
    musicSource = _ownPlayer.get();
}

// Defined here, where AudioPlayer is a complete type, as the unique_ptr needs to delete it.
MusicManager::~MusicManager() = default;

void MusicManager::Awake() {
    PlacedSingleton::Awake();
    // The app's player owns the sound device; without one the manager stays silent.
    if (Engine::AudioPlayer* shared = Engine::AudioPlayer::Shared()) SetSources(shared, shared);
    const Engine::SoundBank& bank = Engine::SoundBank::Default();
    const std::vector<int> indices = bank.Indices();
    // Sized from the last index, so the bank must list its largest one last: indices 10, 17 and 49
    // give 50 slots, with null in the gaps.
    audioClips.assign(indices.empty() ? 0 : static_cast<size_t>(indices.back()) + 1, nullptr);
    for (int index : indices)
        if (index >= 0) audioClips[static_cast<size_t>(index)] = bank.Clip(index);
    music = bank.Music();
}

void MusicManager::Start() {
    if (_playMusicOnStart && musicSource && music) musicSource->PlayMusic(music);
}

void MusicManager::PlayAudio(const Engine::AudioClip* audioClip) {
    if (!audioClip) return;
    OnSoundRequested.Invoke(audioClip);
    if (audioSource) audioSource->PlayEffect(audioClip);
}

// A negative index is ruled out before the cast, which would turn it into a huge one.
const Engine::AudioClip* MusicManager::Clip(int index) const {
    return index >= 0 && static_cast<size_t>(index) < audioClips.size() ? audioClips[static_cast<size_t>(index)]
                                                                        : nullptr;
}

void MusicManager::SetSources(Engine::AudioPlayer* effects, Engine::AudioPlayer* musicPlayer) {
    audioSource = effects ? effects : _ownPlayer.get();
    musicSource = musicPlayer ? musicPlayer : _ownPlayer.get();
}

void MusicManager::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "playMusicOnStart", _playMusicOnStart); }

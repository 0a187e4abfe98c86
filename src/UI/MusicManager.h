#pragma once
// The stage's sound player. Effect clips by index in audioClips (the numbers of the sound
// list in content):
//   10 the player's weapon switches on     17 a building has finished growing in
//   28 a monster takes damage              34 a tutorial step starts speaking
//   36 the player receives an item         49 the desk takes a payment
// One effect source: a new sound cuts off the one playing.
#include <memory>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/Reflect.h"
#include "Modules/DesignPatterns/Singletons/PlacedSingleton.h"

namespace Engine {
class AudioPlayer;
class AudioClip;
}  // namespace Engine

class MusicManager : public Modules::DesignPatterns::Singletons::PlacedSingleton<MusicManager> {
public:
    MusicManager();
    ~MusicManager() override;

    // Filled from the game's sound bank when the manager wakes; an index without a clip is null.
    std::vector<const Engine::AudioClip*> audioClips;
    const Engine::AudioClip* music = nullptr;
    // Raised with every sound asked for, before it plays (with or without a sound device).
    Engine::Event<const Engine::AudioClip*> OnSoundRequested;
    // Both default to a player of the manager's own that stays silent until the app hands
    // over the one bound to the sound device. Neither is a scene object: the manager's own
    // player lives in it, the app's for the whole run.
    Engine::AudioPlayer* audioSource = nullptr;
    Engine::AudioPlayer* musicSource = nullptr;

    void PlayAudio(const Engine::AudioClip* audioClip);
    // The clip at `index`, or null.
    const Engine::AudioClip* Clip(int index) const;
    void SetSources(Engine::AudioPlayer* effects, Engine::AudioPlayer* musicPlayer);

    void Awake() override;
    void Start() override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    std::unique_ptr<Engine::AudioPlayer> _ownPlayer;
    bool _playMusicOnStart = true;
};

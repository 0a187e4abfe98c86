#pragma once
// The game's numbered effect clips and its music, read from content/sounds.json and each
// synthesised when it is first played.
// Errors name the file, the JSON pointer and the problem; a broken clip is left out, the rest load.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/SoundSynth.h"

namespace Engine {

struct SectionFile;

class SoundBank {
public:
    bool Load(const nlohmann::json& json, const std::string& file, std::vector<std::string>& errors);
    bool LoadFile(const std::string& path, std::vector<std::string>& errors);

    // Null for an index without a clip.
    const AudioClip* Clip(int index) const;
    const AudioClip* Music() const { return _music.get(); }
    std::vector<int> Indices() const;
    int SampleRate() const { return _sampleRate; }

    // The current world's bank: its content set's, filled from content/sounds.json when the
    // set loads (empty when it has none).
    static SoundBank& Default();
    // The loader of its content section (see ContentSections): fills the set's catalogs.
    static void LoadSection(const nlohmann::json& doc, const SectionFile& file, std::vector<std::string>& errors);

private:
    std::map<int, std::unique_ptr<AudioClip>> _clips;
    std::unique_ptr<AudioClip> _music;
    int _sampleRate = 44100;
};

}  // namespace Engine

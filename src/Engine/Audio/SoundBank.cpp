/*
 * Turns a parsed sounds document into a map of clips and one music clip. Load settles the sample
 * rate first, then checks each clip entry, then the music, adding a line to the shared error list
 * for each problem and carrying on where it can. Samples are not computed here: each AudioClip
 * gets a function that calls the synthesiser with its own copy of the settings.
 */
#include "Engine/Audio/SoundBank.h"

#include "Engine/Content/JsonValues.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

using json = nlohmann::json;

// A missing key counts as success and leaves out at its default. A value of the wrong type is
// reported and leaves out alone too, so the caller can go on checking other fields.
bool ReadNumber(const json& j, const char* key, float& out, const std::string& where,
                std::vector<std::string>& errors) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) {
        errors.push_back(where + "/" + key + ": expected a number");
        return false;
    }
    out = it->get<float>();
    return true;
}

}  // namespace

bool SoundBank::Load(const json& j, const std::string& file, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    if (!j.is_object()) {
        errors.push_back(file + ": /: expected an object");
        return false;
    }
    // Read before the clips because each clip copies the rate when it is made. A bad value is
    // reported and the rate stays as it was.
    if (auto it = j.find("sampleRate"); it != j.end()) {
        if (it->is_number_integer() && it->get<int>() >= 8000 && it->get<int>() <= 96000)
            _sampleRate = it->get<int>();
        else
            errors.push_back(file + ": /sampleRate: expected a whole number between 8000 and 96000");
    }
    auto clips = j.find("clips");
    // Without a list, loading stops before the music is made, so Music() stays null on a first
    // load.
    if (clips == j.end() || !clips->is_array()) {
        errors.push_back(file + ": /clips: expected a list");
        return false;
    }
    for (size_t i = 0; i < clips->size(); ++i) {
        const json& c = (*clips)[i];
        std::string where = file + ": /clips/" + std::to_string(i);
        if (!c.is_object()) {
            errors.push_back(where + ": expected an object");
            continue;
        }
        bool ok = true;
        auto index = c.find("index");
        if (index == c.end() || !index->is_number_integer() || index->get<int>() < 0) {
            errors.push_back(where + "/index: expected a whole number 0 or above");
            continue;
        }
        SfxParameters p;
        // An unnamed clip with index 7 is called "clip7".
        std::string name = c.value("name", std::string("clip") + std::to_string(index->get<int>()));
        if (auto w = c.find("waveform"); w != c.end()) {
            auto parsed = w->is_string() ? EnumFromString<EWaveform>(w->get<std::string>()) : std::nullopt;
            if (parsed)
                p.waveform = *parsed;
            else {
                errors.push_back(where + "/waveform: expected one of Sine, Triangle, Square, Saw, Noise");
                ok = false;
            }
        }
        // The &= form runs every read even after one has failed, so one load reports all the wrong
        // fields of a clip; && would stop at the first.
        ok &= ReadNumber(c, "frequency", p.frequency, where, errors);
        ok &= ReadNumber(c, "slide", p.slide, where, errors);
        ok &= ReadNumber(c, "vibratoDepth", p.vibratoDepth, where, errors);
        ok &= ReadNumber(c, "vibratoSpeed", p.vibratoSpeed, where, errors);
        ok &= ReadNumber(c, "duty", p.duty, where, errors);
        ok &= ReadNumber(c, "stepTime", p.stepTime, where, errors);
        ok &= ReadNumber(c, "attack", p.attack, where, errors);
        ok &= ReadNumber(c, "sustain", p.sustain, where, errors);
        ok &= ReadNumber(c, "decay", p.decay, where, errors);
        ok &= ReadNumber(c, "lowPass", p.lowPass, where, errors);
        ok &= ReadNumber(c, "volume", p.volume, where, errors);
        if (auto s = c.find("steps"); s != c.end()) {
            if (!s->is_array()) {
                errors.push_back(where + "/steps: expected a list");
                ok = false;
            } else
                for (size_t k = 0; k < s->size(); ++k) {
                    if ((*s)[k].is_number() && (*s)[k].get<float>() > 0.f)
                        p.steps.push_back((*s)[k].get<float>());
                    else {
                        errors.push_back(where + "/steps/" + std::to_string(k) + ": expected a number above 0");
                        ok = false;
                    }
                }
        }
        // The negated test also turns away NaN. A frequency of the wrong type left the default 440
        // in p, so it is not reported a second time here.
        if (!(p.frequency > 0.f)) {
            errors.push_back(where + "/frequency: must be above 0");
            ok = false;
        }
        // 1 + 3.5 + 1 = 5.5 seconds is refused; exactly 5 passes.
        if (p.attack + p.sustain + p.decay > 5.f) {
            errors.push_back(where + ": longer than 5 seconds");
            ok = false;
        }
        // Only accepted clips hold an index, those of an earlier Load included; a broken entry
        // does not block a later one with the same number.
        if (_clips.count(index->get<int>())) {
            errors.push_back(where + "/index: used twice");
            ok = false;
        }
        if (!ok) continue;
        const int rate = _sampleRate;
        // The lambda copies p and rate, since p ends with this pass of the loop and the samples
        // are made later.
        _clips[index->get<int>()] =
            std::make_unique<AudioClip>(name, rate, [p, rate] { return SynthesizeEffect(p, rate); });
    }
    float seconds = 16.f, volume = 0.45f;
    if (auto m = j.find("music"); m != j.end()) {
        if (!m->is_object())
            errors.push_back(file + ": /music: expected an object");
        else {
            // The results are ignored on purpose: after a wrong type the default is still in
            // place, and the music is made anyway. The volume needs no range check, as Normalise
            // clamps it.
            ReadNumber(*m, "seconds", seconds, file + ": /music", errors);
            ReadNumber(*m, "volume", volume, file + ": /music", errors);
            if (seconds < 1.f || seconds > 60.f) {
                errors.push_back(file + ": /music/seconds: must be between 1 and 60");
                seconds = 16.f;
            }
        }
    }
    const int rate = _sampleRate;
    _music = std::make_unique<AudioClip>(
        "music", rate, [rate, seconds, volume] { return SynthesizeMusicLoop(rate, seconds, volume); });
    // Compares with the count at entry, so errors already in the list do not matter. False can
    // still leave usable clips behind.
    return errors.size() == before;
}

bool SoundBank::LoadFile(const std::string& path, std::vector<std::string>& errors) {
    nlohmann::json j;
    return JsonValues::ReadFile(path, j, errors) && Load(j, path, errors);
}

// The bank keeps ownership; the pointer is good only while the clip stays in the map.
const AudioClip* SoundBank::Clip(int index) const {
    auto it = _clips.find(index);
    return it == _clips.end() ? nullptr : it->second.get();
}

std::vector<int> SoundBank::Indices() const {
    std::vector<int> out;
    for (const auto& [i, c] : _clips) out.push_back(i);
    return out;
}

}  // namespace Engine

#pragma once
// A synthesised sound: mono samples in -1..1 at a sample rate. A clip of the sound bank is
// made on first use, so runs that never play it (headless, screenshots, no sound device)
// never pay for synthesising it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class AudioClip {
public:
    using Synthesiser = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate)
        : _name(std::move(name)), _sampleRate(sampleRate), _samples(std::move(samples)), _ready(true) {}
    AudioClip(std::string name, int sampleRate, Synthesiser synthesise)
        : _name(std::move(name)), _sampleRate(sampleRate), _synthesise(std::move(synthesise)) {}

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    // Synthesised on the first call.
    const std::vector<float>& Samples() const {
        if (!_ready) {
            _samples = _synthesise ? _synthesise() : std::vector<float>{};
            _synthesise = nullptr;
            _ready = true;
        }
        return _samples;
    }
    bool Synthesised() const { return _ready; }
    float Length() const {
        return _sampleRate > 0 ? static_cast<float>(Samples().size()) / static_cast<float>(_sampleRate) : 0.f;
    }

private:
    std::string _name;
    int _sampleRate = 44100;
    mutable Synthesiser _synthesise;
    mutable std::vector<float> _samples;
    mutable bool _ready = false;
};

}  // namespace Engine

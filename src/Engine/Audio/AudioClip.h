#pragma once
// A synthesised sound: mono samples in -1..1 at a sample rate.
#include <string>
#include <vector>

namespace Engine {

struct AudioClip {
    std::string name;
    std::vector<float> samples;
    int sampleRate = 44100;
    float Length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.f;
    }
};

}  // namespace Engine

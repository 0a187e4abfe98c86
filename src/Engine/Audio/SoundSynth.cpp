/*
 * Computes mono samples for effects and the music loop, and writes samples out as WAV. Both
 * synthesisers build on Oscillator for the raw wave and Envelope for loudness over time, smooth
 * the result with a one-pole low-pass, and finish with Normalise, which sets the final peak. No
 * state is kept between calls, and the noise seed is fixed, so equal input gives equal samples.
 */
#include "Engine/Audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "Engine/Core/Math.h"

namespace Engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Phase counts periods, not radians, and only its fraction matters. The triangle runs from -1 at 0
// through 0 at 0.25 to 1 at 0.5 and back. Noise ignores the phase and takes a new value on each
// call, so pitch settings do not change it.
double Oscillator(EWaveform w, double phase, float duty, uint32_t& noiseState) {
    phase -= std::floor(phase);
    switch (w) {
        case EWaveform::Sine:
            return std::sin(kTwoPi * phase);
        case EWaveform::Triangle:
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case EWaveform::Square:
            return phase < duty ? 0.8 : -0.8;
        case EWaveform::Saw:
            return 2.0 * phase - 1.0;
        case EWaveform::Noise:
            // Fixed-seed generator of its own: a clip must come out the same on every start.
            noiseState = noiseState * 1664525u + 1013904223u;
            // The upper 24 bits, 0 to 16777215, map to -1 up to just below 1.
            return static_cast<double>(noiseState >> 8) / 8388608.0 - 1.0;
    }
    return 0.0;
}

// 0 at both ends: a smooth rise, a hold, then a fall that eases out to silence.
double Envelope(double t, double attack, double sustain, double decay) {
    // With an attack of 0 this branch is skipped for t from 0 up, so there is no division by zero.
    // Halfway through the attack x = 0.5 gives 0.25 * 2 = 0.5; halfway through the decay the level
    // is 0.5 squared, 0.25.
    if (t < attack) {
        double x = t / attack;
        return x * x * (3.0 - 2.0 * x);
    }
    t -= attack;
    if (t < sustain) return 1.0;
    t -= sustain;
    if (decay <= 0.0 || t >= decay) return 0.0;
    double x = 1.0 - t / decay;
    return x * x;
}

// Scales up as well as down: with a loudest sample of 0.7 and a peak of 0.35, k is 0.5. Silence is
// left alone, as it would divide by zero.
void Normalise(std::vector<float>& s, float peak) {
    float m = 0.f;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m <= 0.f) return;
    float k = std::clamp(peak, 0.f, 0.95f) / m;
    for (float& v : s) v *= k;
}

}  // namespace

std::vector<float> SynthesizeEffect(const SfxParameters& p, int sampleRate) {
    // The smallest attack and decay, 2 ms and 5 ms, keep a ramp at both ends even when the
    // settings say 0.
    const double attack = std::max(0.002, static_cast<double>(p.attack));
    const double sustain = std::max(0.0, static_cast<double>(p.sustain));
    const double decay = std::max(0.005, static_cast<double>(p.decay));
    // Attack 0.25, sustain 0.5 and decay 0.25 at 8000 Hz give 8000 samples plus one for the
    // closing zero.
    const size_t n = static_cast<size_t>(std::ceil((attack + sustain + decay) * sampleRate)) + 1;
    std::vector<float> out(n);
    const double cutoff = std::clamp(static_cast<double>(p.lowPass), 50.0, sampleRate * 0.45);
    // Share of the gap to the input that the filter closes per sample: about 0.43 for 4000 Hz at
    // 44100.
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / sampleRate);
    uint32_t noise = 0x2545F491u;
    double phase = 0.0, filtered = 0.0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / sampleRate;
        double f = p.frequency * std::pow(2.0, p.slide * t);
        if (!p.steps.empty() && p.stepTime > 0.f) {
            // The last step is held once the list runs out. With a stepTime of 0.08 and three
            // steps, t = 0.1 picks step 1 and t = 0.3 picks step 2. The empty check above matters,
            // since size() - 1 would wrap around.
            size_t step = std::min(p.steps.size() - 1, static_cast<size_t>(t / p.stepTime));
            f *= p.steps[step];
        }
        f *= 1.0 + p.vibratoDepth * std::sin(kTwoPi * p.vibratoSpeed * t);
        f = std::clamp(f, 20.0, sampleRate * 0.45);
        // Adding up the phase keeps the wave continuous while the pitch moves; frequency times t
        // would jump at every change.
        phase += f / sampleRate;
        filtered += a * (Oscillator(p.waveform, phase, p.duty, noise) - filtered);
        out[i] = static_cast<float>(filtered * Envelope(t, attack, sustain, decay));
    }
    out.back() = 0.f;
    Normalise(out, p.volume);
    return out;
}

std::vector<float> SynthesizeMusicLoop(int sampleRate, float seconds, float volume) {
    const size_t n = static_cast<size_t>(seconds * static_cast<float>(sampleRate));
    std::vector<float> out(n, 0.f);
    auto note = [](int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); };
    // Add a tone that starts at `start` and fades to nothing within `length` seconds.
    auto add = [&](double start, double length, double freq, double gain, double attack, EWaveform w) {
        // Tones are added to what is already there, and one that reaches past the end of the loop
        // is cut off, not wrapped to the start.
        size_t from = static_cast<size_t>(start * sampleRate);
        size_t count = static_cast<size_t>(length * sampleRate);
        uint32_t unused = 1;
        for (size_t i = 0; i < count && from + i < n; ++i) {
            double t = static_cast<double>(i) / sampleRate;
            double env = Envelope(t, attack, 0.0, length - attack);
            out[from + i] += static_cast<float>(gain * env * Oscillator(w, freq * t, 0.5f, unused));
        }
    };
    // C - Am - F - G, one chord per quarter of the loop; semitones from A4.
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
    const int tune[16] = {3, 7, 10, 7, 3, 0, 3, -2, 0, 3, 5, 3, 2, -2, 2, 5};
    // A 16 second loop has bars of 4 seconds, arpeggio notes of 0.5 and tune notes of 1.
    const double bar = seconds / 4.0;
    for (int c = 0; c < 4; ++c) {
        double start = c * bar;
        for (int k = 0; k < 3; ++k) add(start, bar, note(chords[c][k] - 12), 0.12, 0.6, EWaveform::Triangle);
        add(start, bar, note(chords[c][0] - 24), 0.10, 0.3, EWaveform::Sine);
        for (int s = 0; s < 8; ++s)
            add(start + s * bar / 8.0, bar / 8.0, note(chords[c][s % 3]), 0.07, 0.01, EWaveform::Sine);
        for (int m = 0; m < 4; ++m)
            add(start + m * bar / 4.0, bar / 4.0, note(tune[c * 4 + m] + 3), 0.09, 0.02, EWaveform::Triangle);
    }
    // Soften the whole mix a little.
    double y = 0.0, a = 1.0 - std::exp(-kTwoPi * 2500.0 / sampleRate);
    for (float& v : out) v = static_cast<float>(y += a * (v - y));
    Normalise(out, volume);
    return out;
}

// The error pointer may be null; it is filled only on failure.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string* error) {
    std::ofstream f(path, std::ios::binary);
    if (!f) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    // WAV numbers are little-endian; writing byte by byte gives that order on any machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        f.put(static_cast<char>(v & 0xFF));
        f.put(static_cast<char>(v >> 8));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The 36 covers "WAVE" (4), the format chunk (24) and the data chunk's header (8). Three
    // samples give 6 data bytes and a size of 42 here.
    u32(36 + dataBytes);
    f.write("WAVE", 4);
    f.write("fmt ", 4);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(sampleRate));
    u32(static_cast<uint32_t>(sampleRate) * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    for (float v : samples)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f))));
    if (!f) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace Engine

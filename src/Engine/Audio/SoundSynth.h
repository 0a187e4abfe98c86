#pragma once
// A small effect synthesiser in the manner of sfxr: one oscillator with a pitch slide, vibrato
// and note steps, an attack/sustain/decay envelope and a low-pass filter. Pure functions: the
// same parameters always give the same samples (mono, -1..1), so clips are made at start and
// can be tested without a sound device.
#include <string>
#include <vector>

#include "Engine/Core/Enum.h"

namespace Engine {

CANNERY_ENUM(EWaveform, Sine, Triangle, Square, Saw, Noise)

struct SfxParameters {
    EWaveform waveform = EWaveform::Sine;
    float frequency = 440.f;   // Hz at the start
    float slide = 0.f;         // octaves per second (negative falls)
    float vibratoDepth = 0.f;  // fraction of the pitch
    float vibratoSpeed = 6.f;  // Hz
    float duty = 0.5f;         // square waves: fraction of the period that is high
    std::vector<float> steps;  // pitch multipliers taken in turn every stepTime (a little arpeggio)
    float stepTime = 0.08f;
    float attack = 0.01f;  // seconds; a soft start keeps clicks away
    float sustain = 0.05f;
    float decay = 0.15f;
    float lowPass = 4000.f;  // Hz cut-off of a gentle one-pole filter
    float volume = 0.35f;    // peak of the finished clip, 0..1
};

std::vector<float> SynthesizeEffect(const SfxParameters& p, int sampleRate);

// A gentle loop of soft chords, an arpeggio and a simple tune; ends where it starts.
std::vector<float> SynthesizeMusicLoop(int sampleRate, float seconds, float volume);

// 16-bit PCM mono WAV, for listening to clips outside the game.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string* error);

}  // namespace Engine

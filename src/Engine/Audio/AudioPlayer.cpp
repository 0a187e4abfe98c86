#include "Engine/Audio/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

namespace Engine {

namespace {
constexpr int kEffectChannel = 0;
constexpr int kMusicChannel = 1;

// ALSA's own error handler prints to the terminal whatever the program wants: a machine
// without a sound card gets a screenful of "ALSA lib ..." lines before our one clear line.
// SDL loads the library at run time, so we load the same one first and give it a handler
// that keeps quiet; SDL's later load gets the same library, handler and all.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietenAlsa() {
    static void* alsa = [] {
        void* lib = SDL_LoadObject("libasound.so.2");
        if (!lib) return lib;  // no ALSA on this machine: nothing to quieten
        using SetHandler = int (*)(AlsaErrorHandler);
        if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(lib, "snd_lib_error_set_handler")))
            set(&IgnoreAlsaError);
        return lib;  // kept loaded for the run, so the handler stays in place
    }();
    (void)alsa;
    SDL_ClearError();  // a missing library is not an error worth reporting later
}
}  // namespace

// The mixer side: clips converted to the device's format once and kept for the run.
struct AudioPlayer::Device {
    int frequency = 44100;
    int channels = 2;
    struct Converted {
        std::vector<Sint16> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    std::map<const AudioClip*, Converted> chunks;

    ~Device() {
        Mix_HaltChannel(-1);
        for (auto& [clip, c] : chunks) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Mix_Chunk* ChunkFor(const AudioClip* clip) {
        auto it = chunks.find(clip);
        if (it != chunks.end()) return it->second.chunk;
        Converted c;
        const std::vector<float>& samples = clip->Samples();  // synthesised now, on its first play
        if (samples.empty()) return nullptr;
        // Linear resampling is plenty for these soft synthesised sounds.
        const double ratio = static_cast<double>(clip->SampleRate()) / frequency;
        const size_t frames = static_cast<size_t>(static_cast<double>(samples.size()) / ratio);
        c.pcm.resize(frames * static_cast<size_t>(channels));
        for (size_t i = 0; i < frames; ++i) {
            double src = static_cast<double>(i) * ratio;
            size_t k = static_cast<size_t>(src);
            float a = samples[std::min(k, samples.size() - 1)];
            float b = samples[std::min(k + 1, samples.size() - 1)];
            float v = a + (b - a) * static_cast<float>(src - static_cast<double>(k));
            auto s = static_cast<Sint16>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
            for (int ch = 0; ch < channels; ++ch)
                c.pcm[i * static_cast<size_t>(channels) + static_cast<size_t>(ch)] = s;
        }
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                    static_cast<Uint32>(c.pcm.size() * sizeof(Sint16)));
        Mix_Chunk* chunk = c.chunk;
        chunks.emplace(clip, std::move(c));  // moving the vector keeps its buffer where the chunk points
        return chunk;
    }
};

AudioPlayer::AudioPlayer() = default;
AudioPlayer::~AudioPlayer() = default;

bool AudioPlayer::OpenDevice() {
    if (_device) return true;
    QuietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        Log::Info(std::string("No sound device (") + Mix_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    auto device = std::make_unique<Device>();
    Uint16 format = 0;
    Mix_QuerySpec(&device->frequency, &format, &device->channels);
    Mix_AllocateChannels(2);
    _device = std::move(device);
    SetPreferences(_prefs);
    // Music asked for while there was no device starts now.
    if (const AudioClip* music = std::exchange(_music, nullptr)) PlayMusic(music);
    return true;
}

bool AudioPlayer::HasDevice() const { return _device != nullptr; }

void AudioPlayer::PlayEffect(const AudioClip* clip) {
    if (!clip) return;
    _effect = clip;
    if (!_device) return;  // silent: the clip is never synthesised
    if (Mix_Chunk* chunk = _device->ChunkFor(clip))
        Mix_PlayChannel(kEffectChannel, chunk, 0);  // takes over the channel
}

void AudioPlayer::StopEffect() {
    _effect = nullptr;
    if (_device) Mix_HaltChannel(kEffectChannel);
}

void AudioPlayer::PlayMusic(const AudioClip* clip) {
    if (!clip || clip == _music) return;
    _music = clip;
    if (!_device) return;
    if (Mix_Chunk* chunk = _device->ChunkFor(clip)) Mix_PlayChannel(kMusicChannel, chunk, -1);
}

void AudioPlayer::StopMusic() {
    _music = nullptr;
    if (_device) Mix_HaltChannel(kMusicChannel);
}

void AudioPlayer::SetPreferences(const AudioPreferences& prefs) {
    _prefs = prefs;
    if (!_device) return;
    Mix_Volume(kEffectChannel, static_cast<int>(std::lround(prefs.EffectiveEffects() * MIX_MAX_VOLUME)));
    Mix_Volume(kMusicChannel, static_cast<int>(std::lround(prefs.EffectiveMusic() * MIX_MAX_VOLUME)));
}

AudioPlayer* AudioPlayer::Shared() {
    World* world = World::CurrentOrNull();
    return world ? world->Audio() : nullptr;
}

void AudioPlayer::SetShared(AudioPlayer* player) { World::Current().SetAudio(player); }

}  // namespace Engine

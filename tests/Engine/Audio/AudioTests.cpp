/*
 * Checks the sound code from synthesis up to playback, without needing a sound card. The first
 * tests look at raw samples made from parameters, the next at the sound list that turns JSON into
 * numbered clips, then at the saved volume settings and at a player without an open device.
 * ExpectPleasant holds the shared limits on how a clip may sound. The settings tests work on real
 * files in a temporary folder that is emptied before and after each test, and StderrOf redirects
 * the error stream of the whole process while it runs.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Engine/Audio/AudioPlayer.h"
#include "Engine/Audio/AudioPreferences.h"
#include "Engine/Audio/SoundBank.h"
#include "Engine/Audio/SoundSynth.h"
#include "Engine/Core/Log.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Fails on clips that are empty, clipped, nearly silent or that click at either end. maxPeak is
// the volume asked for, with a small allowance for rounding. An ASSERT here leaves this helper but
// not the test that called it.
void ExpectPleasant(const std::vector<float>& s, float maxPeak) {
    ASSERT_FALSE(s.empty());
    float peak = 0;
    for (float v : s) {
        // Has to be checked per sample, because std::max(peak, NaN) returns peak and a bad sample
        // would slip through the limits below.
        ASSERT_FALSE(std::isnan(v));
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LT(peak, 1.f);
    EXPECT_LE(peak, maxPeak + 1e-4f);
    EXPECT_GT(peak, 0.05f) << "audible";
    EXPECT_LT(std::fabs(s.front()), 0.01f) << "soft start, no click";
    EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends in silence";
}

TEST(SoundSynth, EveryWaveformGivesTheRightLengthAndASoftEnvelope) {
    for (EWaveform w : EnumValues<EWaveform>()) {
        SCOPED_TRACE(EnumToString(w));
        SfxParameters p;
        p.waveform = w;
        p.frequency = 600;
        p.slide = -1.f;
        p.vibratoDepth = 0.05f;
        p.steps = {1.f, 1.5f};
        p.attack = 0.02f;
        p.sustain = 0.1f;
        p.decay = 0.2f;
        p.volume = 0.4f;
        auto s = SynthesizeEffect(p, 22050);
        // Attack, sustain and decay add up to the length: 0.02 + 0.1 + 0.2 = 0.32 s, or 7056
        // samples at 22050 per second.
        EXPECT_NEAR(static_cast<float>(s.size()) / 22050.f, 0.32f, 0.001f);
        ExpectPleasant(s, 0.4f);
        // Samples are compared exactly, so any randomness inside a waveform has to repeat from
        // call to call.
        EXPECT_EQ(s, SynthesizeEffect(p, 22050)) << "the same parameters give the same clip";
    }
}

TEST(SoundSynth, ExtremeParametersStayFinite) {
    SfxParameters p;
    p.waveform = EWaveform::Square;
    // Far above 4000 Hz, the highest pitch that a rate of 8000 samples per second can carry. The
    // slide, the negative attack, the zero decay and the volume of 5 strain the other steps of the
    // sum.
    p.frequency = 30000;
    p.slide = 40;
    p.attack = -1;
    p.decay = 0;
    p.volume = 5;
    auto s = SynthesizeEffect(p, 8000);
    for (float v : s) ASSERT_TRUE(std::isfinite(v));
    // A volume of 5 must still leave the samples inside the range from -1 to 1.
    for (float v : s) ASSERT_LT(std::fabs(v), 1.f);
}

TEST(SoundSynth, MusicLoopIsSixteenSecondsAndSeamless) {
    auto m = SynthesizeMusicLoop(22050, 16.f, 0.4f);
    EXPECT_EQ(m.size(), 16u * 22050u);
    // The limits on the first and last sample matter most here: both are close to 0, so the jump
    // from the end back to the start makes no click.
    ExpectPleasant(m, 0.4f);
}

TEST(SoundSynth, WavFileHasAHeaderAndEverySample) {
    fs::path file = fs::temp_directory_path() / "cannery_synth_test.wav";
    std::vector<float> s{0.f, 0.5f, -0.5f, 1.f};
    ASSERT_TRUE(WriteWav(file.string(), s, 8000, nullptr));
    // The header takes 44 bytes and the four samples two bytes each, which means 16 bits per
    // sample.
    EXPECT_EQ(fs::file_size(file), 44u + 8u);
    std::ifstream in(file, std::ios::binary);
    char riff[4];
    in.read(riff, 4);
    EXPECT_EQ(std::string(riff, 4), "RIFF");
    fs::remove(file);
    std::string error;
    // The folder does not exist and is not created, so the write fails and fills in the error
    // text. The first call shows that the error pointer may be null.
    EXPECT_FALSE(WriteWav((fs::temp_directory_path() / "no_such_dir" / "x.wav").string(), s, 8000, &error));
    EXPECT_FALSE(error.empty());
}

TEST(SoundBank, ShippedSoundsHaveEveryIndexTheGamePlays) {
    SoundBank bank;
    std::vector<std::string> errors;
    EXPECT_TRUE(bank.LoadFile(std::string(CANNERY_SOURCE_DIR) + "/content/sounds.json", errors));
    for (const auto& e : errors) ADD_FAILURE() << e;
    // Clips are found by the index written in the JSON, not by their place in the list, so gaps
    // between the numbers are normal.
    for (int index : {10, 17, 28, 34, 36, 49}) {
        SCOPED_TRACE(index);
        const AudioClip* clip = bank.Clip(index);
        ASSERT_NE(clip, nullptr);
        EXPECT_LT(clip->Length(), 1.f) << "short";
        ExpectPleasant(clip->Samples(), 0.4f);
    }
    ASSERT_NE(bank.Music(), nullptr);
    EXPECT_NEAR(bank.Music()->Length(), 16.f, 0.01f);
    // An index that no clip uses gives null, which callers have to expect.
    EXPECT_EQ(bank.Clip(11), nullptr);
}

TEST(SoundBank, BrokenClipsNameFileAndFieldAndTheRestStillLoad) {
    struct Case {
        const char* clip;
        const char* message;
    };
    const Case cases[] = {
        {R"({"index": 3, "frequency": "high"})", "sounds.json: /clips/0/frequency: expected a number"},
        {R"({"index": 3, "waveform": "Organ"})",
         "sounds.json: /clips/0/waveform: expected one of Sine, Triangle, Square, Saw, Noise"},
        {R"({"frequency": 300})", "sounds.json: /clips/0/index: expected a whole number 0 or above"},
        {R"({"index": 3, "steps": [1, -2]})", "sounds.json: /clips/0/steps/1: expected a number above 0"},
        {R"({"index": 3, "frequency": 0})", "sounds.json: /clips/0/frequency: must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SoundBank bank;
        std::vector<std::string> errors;
        // Puts the broken clip first and a good one with index 5 after it. The good one has
        // nothing but an index, so the other fields must have defaults.
        auto j = nlohmann::json::parse(std::string(R"({"music": {"seconds": 2}, "clips": [)") + c.clip +
                                       R"(, {"index": 5}]})");
        // Load returns false after a single bad clip, yet the bank stays usable: clip 5 is there,
        // and the bad clip is left out instead of being loaded in part.
        EXPECT_FALSE(bank.Load(j, "sounds.json", errors));
        EXPECT_EQ(errors, std::vector<std::string>{c.message});
        EXPECT_EQ(bank.Clip(3), nullptr);
        EXPECT_NE(bank.Clip(5), nullptr);
    }
}

// Gives each test its own folder, named after the test so that two of them do not share files.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("cannery_prefs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left behind if it stopped before TearDown.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a test loads it.
    void Write(const std::string& text) { std::ofstream(folder / AudioPreferences::FileName) << text; }
    fs::path folder;
};

TEST_F(PreferencesTest, RoundTripAndMissingFileGivesDefaults) {
    EXPECT_EQ(AudioPreferences::Load(folder.string()), AudioPreferences{});
    AudioPreferences p{0.5f, 0.25f, 0.75f, true};
    ASSERT_TRUE(p.Save(folder.string()));
    EXPECT_EQ(AudioPreferences::Load(folder.string()), p);
    // Saving must not leave its temporary file beside the real one.
    EXPECT_FALSE(fs::exists(folder / "preferences.json.tmp"));
    EXPECT_FLOAT_EQ(p.EffectiveEffects(), 0.f) << "mute silences everything";
    p.mute = false;
    // The music level is the master volume times the music volume: 0.5 * 0.25 = 0.125.
    EXPECT_FLOAT_EQ(p.EffectiveMusic(), 0.125f);
}

TEST_F(PreferencesTest, BrokenFileIsKeptAsideLoggedAndDefaultsUsed) {
    // Well-formed JSON with 60000 nested arrays where a bool belongs. Code that recurses once per
    // level could run out of stack on it, yet it must end like any other broken file.
    const std::string deep = R"({"mute": )" + std::string(60000, '[') + std::string(60000, ']') + "}";
    // The other texts are a syntax error, a string for a number, a root that is not an object, and
    // a number for a bool.
    for (const char* text : {"{not json", R"({"masterVolume": "loud"})", R"([1, 2])", R"({"mute": 1})", deep.c_str()}) {
        SCOPED_TRACE(text);
        // Without this the name preferences.json.broken would be taken from the second round on,
        // and the file would be kept under a numbered name.
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write(text);
        // Made anew in each round, so a message from an earlier text cannot satisfy the check.
        LogCapture log;
        EXPECT_EQ(AudioPreferences::Load(folder.string()), AudioPreferences{});
        EXPECT_TRUE(
            log.Contains("Preferences file preferences.json is broken; kept as preferences.json.broken; using default "
                         "sound settings"));
        std::ifstream kept(folder / "preferences.json.broken");
        std::string content((std::istreambuf_iterator<char>(kept)), {});
        EXPECT_EQ(content, text) << "nothing is thrown away";
        EXPECT_FALSE(fs::exists(folder / "preferences.json"));
    }
    Write("{");  // a second broken file does not overwrite the first one kept aside
    AudioPreferences::Load(folder.string());
    EXPECT_TRUE(fs::exists(folder / "preferences.json.broken1"));
}

TEST_F(PreferencesTest, VolumesOutOfRangeAreClamped) {
    // The value -1e300 does not fit in a float, so it has to be clamped before it is narrowed.
    Write(R"({"masterVolume": 3, "musicVolume": -1, "effectsVolume": -1e300})");
    auto p = AudioPreferences::Load(folder.string());
    EXPECT_FLOAT_EQ(p.masterVolume, 1.f);
    EXPECT_FLOAT_EQ(p.musicVolume, 0.f);
    EXPECT_FLOAT_EQ(p.effectsVolume, 0.f);
}

// Reading the sound list makes no sound: a run that opens no sound device (headless,
// screenshots, a machine without one) never synthesises a clip, and a clip played with a
// device is made on its first play, once.
TEST(SoundBank, ClipsAreSynthesisedOnlyWhenFirstPlayed) {
    SoundBank bank;
    std::vector<std::string> errors;
    ASSERT_TRUE(bank.LoadFile(std::string(CANNERY_SOURCE_DIR) + "/content/sounds.json", errors));
    std::vector<const AudioClip*> clips{bank.Music()};
    for (int index : bank.Indices()) clips.push_back(bank.Clip(index));
    // Looking up clips and reading their names must not set off the synthesis.
    for (const AudioClip* clip : clips) EXPECT_FALSE(clip->Synthesised()) << clip->Name();

    AudioPlayer silent;  // never opened, as in headless runs
    silent.PlayEffect(bank.Clip(36));
    silent.PlayMusic(bank.Music());
    // The player still remembers the clip it was given, so game code sees the same state with or
    // without a device.
    EXPECT_EQ(silent.CurrentEffect(), bank.Clip(36));
    EXPECT_FALSE(bank.Clip(36)->Synthesised());
    EXPECT_FALSE(bank.Music()->Synthesised());

    // Asking for the samples is what makes them, and for this clip alone.
    EXPECT_FALSE(bank.Clip(36)->Samples().empty());
    EXPECT_TRUE(bank.Clip(36)->Synthesised());
    EXPECT_FALSE(bank.Clip(49)->Synthesised()) << "the others wait for their turn";
}

TEST(AudioPlayer, WithoutADeviceEverythingStillWorks) {
    AudioPlayer player;  // never opened, as in headless runs
    AudioClip a{"a", {0.f, 0.1f, 0.f}, 8000}, b{"b", {0.f, 0.2f, 0.f}, 8000};
    player.PlayEffect(&a);
    player.PlayEffect(&b);
    EXPECT_EQ(player.CurrentEffect(), &b) << "a new clip replaces the one playing";
    player.PlayMusic(&a);
    EXPECT_EQ(player.CurrentMusic(), &a);
    player.SetPreferences(AudioPreferences{0.5f, 0.5f, 0.5f, true});
    EXPECT_TRUE(player.Preferences().mute);
    // A null clip is ignored and does not stop or replace the current effect.
    player.PlayEffect(nullptr);
    EXPECT_EQ(player.CurrentEffect(), &b);
    player.StopMusic();
    EXPECT_EQ(player.CurrentMusic(), nullptr);
}

// Whatever reaches the terminal's error stream while `body` runs.
template <class F>
std::string StderrOf(F body) {
    // Pushes out text that was already buffered, so it goes to the real stream and not into the
    // capture.
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    const int saved = dup(STDERR_FILENO);
    // Swaps the file descriptor itself, so output from a C library is caught as well as output
    // from this program.
    dup2(fileno(capture), STDERR_FILENO);
    body();
    // Buffered text must be written while the descriptor still points at the capture file, or it
    // would escape to the terminal.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string text;
    // Writing left the shared file position at the end, so it has to go back before reading.
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(capture);
    return text;
}

// On a machine without a sound card the sound library's own complaints stay out of the
// terminal; the player says once, in its own words, that it plays silently.
TEST(AudioPlayer, OpeningTheDeviceLeavesNoLibraryNoiseOnTheTerminal) {
    AudioPlayer player;
    bool opened = false;
    LogCapture log;
    const std::string err = StderrOf([&] { opened = player.OpenDevice(); });
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
    if (opened) return;  // a machine with sound: nothing to report
    auto saidSilent = [&log] {
        // Matches the start and the end of the line, leaving the reason in between free to differ
        // by machine.
        return std::count_if(log.Lines().begin(), log.Lines().end(), [](const LogCapture::Line& l) {
            return l.text.starts_with("No sound device") && l.text.ends_with("playing silently");
        });
    };
    EXPECT_EQ(saidSilent(), 1);
    // A second attempt must fail as quietly as the first, and the count below then rises from 1 to
    // 2.
    EXPECT_EQ(StderrOf([&] { EXPECT_FALSE(player.OpenDevice()); }).find("ALSA lib"), std::string::npos);
    EXPECT_EQ(saidSilent(), 2) << "each failed attempt says so once";
}

}  // namespace

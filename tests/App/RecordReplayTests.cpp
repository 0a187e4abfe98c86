// `--record` and `--replay`: a recording holds every frame's delta and every input event, reads
// back exactly, refuses what it cannot play, and plays back headless to the state the recorded
// run ended in, a windowed run included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "App/RecordSession.h"
#include "App/Recording.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputDevices.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Input/PointerEvents.h"
#include "Engine/Storage/TempFolder.h"
#include "Managers/SaveRecord.h"
#include "Support/CanneryProcess.h"

namespace fs = std::filesystem;
using App::RecordedEvent;
using App::RecordedFrame;
using App::Recording;
using nlohmann::json;

namespace {

// ---- the file ----

RecordedEvent Pointer(int id, Engine::PointerPhase phase, float x, float y) {
    // Builds a pointer event in one expression for the input lists below; the fields that belong
    // to other kinds of event keep their defaults.
    RecordedEvent e;
    e.kind = RecordedEvent::Kind::Pointer;
    e.pointerId = id;
    e.phase = phase;
    e.vector = {x, y};
    return e;
}

// Builds frames around numbers that are hard to print, writes them as a recording's text, parses
// it and compares. A replay needs the same bits: a float off by its last digit could send the game
// another way.
TEST(RecordingFile, EveryEventKindAndEveryFloatReadsBackExactly) {
    // A value with no finite binary or decimal form, one that prints with an exponent, negative
    // zero, both ends of the float range and a delta near a sixtieth of a second.
    const float awkward[] = {
        1.f / 3.f,   1e-7f, -0.f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
        0.016666668f};
    std::vector<RecordedFrame> frames;
    for (float v : awkward) {
        RecordedFrame f;
        // A delta must be non-negative and no more than MaxDt, or the parser refuses the line. The
        // sign is dropped and the largest float becomes 0.1, while the raw value still travels in
        // the events.
        f.dt = std::fabs(v) > Recording::MaxDt ? 0.1f : std::fabs(v);
        RecordedEvent joystick;
        joystick.kind = RecordedEvent::Kind::Joystick;
        joystick.vector = {v, -v};
        RecordedEvent tap;
        tap.kind = RecordedEvent::Kind::Tap;
        // Quotes must be escaped in JSON and the three bytes at the end form one UTF-8 character,
        // so the path exercises both.
        tap.path = "UI_HUD/Canvas/Button \"quoted\" \xE9\x87\x91";
        // A walk goes either to a point or to a named place. The first event fills the vector, the
        // second the path, and both forms must come back as they were.
        RecordedEvent walk, walkToPlace;
        walk.kind = walkToPlace.kind = RecordedEvent::Kind::WalkTo;
        // Walk targets have a bound of their own, and 2e6 is refused further down. The remainder
        // by 1e6 keeps even the largest float inside it.
        walk.vector = {std::fmod(v, 1e6f), -0.5f};
        walkToPlace.path = "KitchenA_A/unlock";
        f.before = {joystick, tap, walk, walkToPlace};
        RecordedEvent pause, keys, stick;
        pause.kind = RecordedEvent::Kind::Pause;
        pause.paused = true;
        keys.kind = RecordedEvent::Kind::Keys;
        keys.keys = {true, false, false, true};
        stick.kind = RecordedEvent::Kind::Stick;
        stick.vector = {v, v};
        // The pointer move has to stay first: the sign check after parsing looks at input[0] and
        // expects it to carry v.
        f.input = {Pointer(3, Engine::PointerPhase::Move, v, -v), pause, keys, stick,
                   Pointer(0, Engine::PointerPhase::Cancel, 0, 0)};
        frames.push_back(f);
    }
    // A frame without any event, as most of a quiet run would be, must survive as a frame with two
    // empty lists.
    frames.push_back(RecordedFrame{0.25f, {}, {}});

    App::RecordingHeader header;
    header.version = "9.9";
    // The largest 64-bit number. A double holds only 53 bits of precision, so a seed that passed
    // through one would come back changed.
    header.seed = 18446744073709551615ull;
    header.scene = "showcase";
    header.content = "0123456789abcdef";
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // 17 characters of JSON, the zero, the 0xff and 7 of " binary" make 26; the 27th is the
    // literal's own closing zero. Bytes that are not valid text must be kept too.
    header.start["save.json"] = std::string("{\"SaveRecord\":{}}\0\xff binary", 27);
    // An empty file differs from an absent one, so the entry itself must come back.
    header.start["settings.json.bak2"] = "";
    header.autoplay = App::RecordedBot{7, true};
    std::string text = Recording::HeaderLine(header);
    for (const auto& f : frames) text += Recording::FrameLine(f);
    // The count given here must equal the number of frame lines before it, or the parser refuses
    // the recording.
    text += Recording::EndLine(frames.size(), json{{"gold", 200}}, "bot");

    Recording r;
    std::string error, warning;
    ASSERT_TRUE(r.Parse(text, "run.rec", error, warning)) << error;
    EXPECT_TRUE(warning.empty()) << warning;
    EXPECT_EQ(r.header.seed, header.seed);
    EXPECT_EQ(r.header.scene, "showcase");
    EXPECT_EQ(r.header.content, header.content);
    EXPECT_EQ(r.header.start, header.start);
    ASSERT_EQ(r.frames.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(r.frames[i], frames[i]) << "frame " << i;
        // Bit for bit: -0 stays -0, the smallest float stays itself.
        if (!r.frames[i].input.empty()) {
            // Float equality takes -0 and 0 for the same, so the comparison above cannot see a
            // lost sign; signbit can.
            EXPECT_EQ(std::signbit(r.frames[i].input[0].vector.x), std::signbit(frames[i].input[0].vector.x));
        }
    }
    ASSERT_TRUE(r.endDump.has_value());
    EXPECT_EQ((*r.endDump)["gold"], 200);
    EXPECT_EQ(r.header.autoplay, header.autoplay);
    EXPECT_EQ(r.stoppedBy, "bot");

    // A run played by hand or by script names no bot, and its end no stop.
    header.autoplay.reset();
    // The same object parses again on purpose: the bot's settings and the "bot" stop from the
    // first text must be cleared, not carried over.
    ASSERT_TRUE(r.Parse(Recording::HeaderLine(header) + Recording::EndLine(0, json::object()), "run.rec", error,
                        warning))
        << error;
    EXPECT_FALSE(r.header.autoplay.has_value());
    EXPECT_EQ(r.stoppedBy, "");
}

// Each case breaks one rule and gives a piece of the message it must cause. The message names the
// line, then the field as a JSON pointer, then what was expected, so that a person can find the
// spot in a long recording.
TEST(RecordingFile, WhatCannotBePlayedIsRefusedNamingTheLineAndTheField) {
    const std::string head = R"({"cannery-recording":1,"seed":1})"
                             "\n";
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"", "empty"},
        {R"({"dt":0.1})"
         "\n",
         "line 1: /: expected a recording's first line"},
        {R"({"cannery-recording":2})"
         "\n",
         "line 1: /cannery-recording: expected format 1"},
        {R"({"cannery-recording":1,"seed":-1})"
         "\n",
         "line 1: /seed: expected a whole number"},
        {R"({"cannery-recording":1,"extra":1})"
         "\n",
         "line 1: /extra: unknown field"},
        {R"({"cannery-recording":1,"two\nlines":1})"
         "\n",
         "line 1: /two\\u000alines: unknown field"},
        {R"({"c\nt": 96e48879})"
         "\n",
         "line 1: /c\\u000at: expected a number within the range of a double"},
        // A start file is only ever one of the save folder's own names: nothing lands elsewhere.
        {R"({"cannery-recording":1,"start":{"../save.json":""}})"
         "\n",
         "/start/..~1save.json: not a file of the save"},
        {R"({"cannery-recording":1,"start":{"/etc/passwd":""}})"
         "\n",
         "not a file of the save folder"},
        {R"({"cannery-recording":1,"start":{"save.json":"not base64!"}})"
         "\n",
         "/start/save.json: expected the file's bytes"},
        {R"({"cannery-recording":1,"start":{"save.json":7}})"
         "\n",
         "/start/save.json: expected the file's bytes"},
        // The bot's settings: what the bot is given on the command line, no more.
        {R"({"cannery-recording":1,"autoplay":true})"
         "\n",
         "line 1: /autoplay: expected {\"unlocks\""},
        {R"({"cannery-recording":1,"autoplay":{"unlocks":-1}})"
         "\n",
         "line 1: /autoplay/unlocks: expected a whole number from 0"},
        {R"({"cannery-recording":1,"autoplay":{"unlocks":1e12}})"
         "\n",
         "line 1: /autoplay/unlocks: expected a whole number from 0"},
        {R"({"cannery-recording":1,"autoplay":{"soak":1}})"
         "\n",
         "line 1: /autoplay/soak: expected true or false"},
        {R"({"cannery-recording":1,"autoplay":{"hands":2}})"
         "\n",
         "line 1: /autoplay/hands: unknown field"},
        {head + "{\"end\":{\"frames\":0,\"dump\":{},\"stop\":\"player\"}}\n", "line 2: expected {\"end\""},
        {head + "{\"end\":{\"frames\":0,\"dump\":{},\"later\":1}}\n", "line 2: expected {\"end\""},
        {head + "[1]\n", "line 2: expected a JSON object"},
        {head + "{\"dt\":-0.1}\n", "line 2: /dt: expected a frame delta"},
        {head + "{\"dt\":1e9}\n", "line 2: /dt: expected a frame delta"},
        {head + "{}\n", "line 2: /dt: expected a frame delta"},
        {head + "{\"dt\":0.1,\"later\":[]}\n", "line 2: /later: unknown field"},
        {head + "{\"dt\":0.1,\"input\":{}}\n", "line 2: /input: expected a list of events"},
        {head + "{\"dt\":0.1,\"input\":[[\"jump\"]]}\n", "line 2: /input/0: expected an event"},
        {head + "{\"dt\":0.1,\"before\":[[\"joystick\",1]]}\n", "/before/0: expected [\"joystick\", x, y]"},
        {head + "{\"dt\":0.1,\"before\":[[\"joystick\",1,1e300]]}\n", "/before/0: expected [\"joystick\", x, y]"},
        {head + "{\"dt\":0.1,\"before\":[[\"tap\",5]]}\n", "/before/0: expected [\"tap\", object path]"},
        {head + "{\"dt\":0.1,\"before\":[[\"walkTo\",2e6,0]]}\n", "/before/0: expected [\"walkTo\", x, y]"},
        {head + "{\"dt\":0.1,\"before\":[[\"walkTo\",\"../nowhere\"]]}\n", "/before/0: expected [\"walkTo\", x, y]"},
        {head + "{\"dt\":0.1,\"input\":[[\"pointer\",-1,\"down\",0,0]]}\n", "/input/0: expected [\"pointer\", id 0"},
        {head + "{\"dt\":0.1,\"input\":[[\"pointer\",0,\"hover\",0,0]]}\n", "/input/0: expected [\"pointer\""},
        {head + "{\"dt\":0.1,\"input\":[[\"pointer\",4294967296,\"down\",0,0]]}\n", "/input/0: expected [\"pointer\""},
        {head + "{\"dt\":0.1,\"input\":[[\"pause\",1]]}\n", "/input/0: expected [\"pause\", true or false]"},
        {head + "{\"dt\":0.1,\"input\":[[\"keys\",true,false,false]]}\n", "/input/0: expected [\"keys\""},
        {head + "{\"dt\":0.1}\n{\"end\":{\"frames\":2,\"dump\":{}}}\n", "line 3: the end line counts 2 frames"},
        {head + "{\"end\":{\"frames\":0}}\n", "line 2: expected {\"end\""},
        {head + "{\"end\":{\"frames\":0,\"dump\":{}}}\n{\"dt\":0.1}\n", "line 3: expected nothing after the end"},
        {head + "{\"dt\":0.1,\n\"input\":[]}\n", "line 2: invalid JSON"},
        {head + std::string(100, '[') + "\n", "line 2: /"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 120));
        Recording r;
        std::string error, warning;
        EXPECT_FALSE(r.Parse(c.text, "run.rec", error, warning));
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the file's name.
        EXPECT_EQ(error.rfind("run.rec: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

// A run that crashed mid-write leaves a last line cut short: the frames before it still play.
TEST(RecordingFile, ALastLineCutOffByACrashIsLeftOutWithAWarning) {
    // The last line has neither its closing brace nor a line break, as when a write stops halfway.
    // Only such a last line is forgiven.
    const std::string text = R"({"cannery-recording":1})"
                             "\n"
                             R"({"dt":0.1})"
                             "\n"
                             R"({"dt":0.2,"inp)";
    Recording r;
    std::string error, warning;
    ASSERT_TRUE(r.Parse(text, "run.rec", error, warning)) << error;
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_FLOAT_EQ(r.frames[0].dt, 0.1f);
    // With no end line there is no final state to compare with, and the caller must be able to
    // tell.
    EXPECT_FALSE(r.endDump.has_value());
    EXPECT_NE(warning.find("line 3: cut off"), std::string::npos) << warning;
    // Cut short anywhere but at the end is damage, not a crash.
    EXPECT_FALSE(r.Parse(R"({"cannery-recording":1})"
                         "\n"
                         R"({"dt":0.2,"inp)"
                         "\n"
                         R"({"dt":0.1})",
                         "run.rec", error, warning));
}

// Base64 turns three bytes into four characters and pads the rest with "=", so the lengths 0 to 5
// meet each remainder twice. The slice starts at byte 250 to use values above the ASCII range.
TEST(RecordingFile, Base64KeepsEveryByteAndRefusesAnythingElse) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (size_t n = 0; n <= 5; ++n) {
        const std::string bytes = all.substr(250, n);
        EXPECT_EQ(Recording::Base64Decode(Recording::Base64Encode(bytes)), bytes) << n;
    }
    EXPECT_EQ(Recording::Base64Decode(Recording::Base64Encode(all)), all);
    EXPECT_EQ(Recording::Base64Encode("Man"), "TWFu");
    EXPECT_EQ(Recording::Base64Encode("Ma"), "TWE=");
    // Wrong in turn: a length that is not a multiple of four, padding inside a group, padding
    // first, a group of padding alone, a line break, padding before the last group, and a
    // character outside the alphabet.
    for (const char* bad : {"TWF", "TW=u", "=WFu", "TWFu====", "TW\nu", "TWE=TWFu", "T*Fu"})
        EXPECT_FALSE(Recording::Base64Decode(bad).has_value()) << bad;
}

// ---- recording and replaying inside a world ----

// What a window delivers in its input phase, frame by frame: a drag of the joystick (the stick
// captures the pointer, so its moves reach nobody else), a second finger cancelled, keys, a
// gamepad stick and a trip to the background.
class FakeWindow : public Engine::EngineSystem {
public:
    // Acts out a fixed timetable by its own count of calls, one call a frame, so the recorded run
    // is the same each time. The replay does without this system and must get the same effects
    // from the file.
    void OnInput() override {
        using Engine::PointerPhase;
        using Engine::PointerRouter;
        const int f = frame++;
        if (f == 2) PointerRouter::Dispatch({0, PointerPhase::Down, {300, 900}});
        // The pointer moves in fractions of a pixel: at frame 3 it is at (352.5, 872.25), at frame
        // 10 at (475, 807.5). Each frame gives the stick a new position, so an event replayed one
        // frame late would show.
        if (f >= 3 && f <= 10) PointerRouter::Dispatch({0, PointerPhase::Move, {300.f + 17.5f * f, 900.f - 9.25f * f}});
        if (f == 6) PointerRouter::Dispatch({1, PointerPhase::Down, {100, 100}});
        if (f == 7) PointerRouter::Dispatch({1, PointerPhase::Cancel, {}});
        if (f == 11) PointerRouter::Dispatch({0, PointerPhase::Up, {400, 800}});
        if (f == 13) Engine::InputDevices::SetKey(Engine::MoveKey::Right, true);
        if (f == 15) Engine::InputDevices::SetKey(Engine::MoveKey::Up, true);
        if (f == 16) {  // down and up within one frame: nothing the game could see
            Engine::InputDevices::SetKey(Engine::MoveKey::Left, true);
            Engine::InputDevices::SetKey(Engine::MoveKey::Left, false);
        }
        // Right and Up are still held from frames 13 and 15; the reset lets go of both without a
        // key event for either.
        if (f == 18) Engine::InputDevices::Reset();
        if (f == 20) Engine::InputDevices::SetGamepadStick({0.5f, -0.25f});
        if (f == 23) Engine::InputDevices::SetGamepadStick({});
        // Pause and resume come in neighbouring frames, so the trace can tell whether each was
        // replayed in its own frame.
        if (f == 25) Engine::Application::RaisePause(true);
        if (f == 26) Engine::Application::RaisePause(false);
    }
    int frame = 0;
};

// What the game could notice of the input, taken the same way in both runs and compared at the
// end.
struct Trace {
    std::vector<Engine::Vector2> directions;   // the joystick after each frame
    std::vector<std::pair<int, bool>> pauses;  // frame, paused
};

// Deltas run through five values, from 0.016 up to 0.0212, and start over. With a constant delta,
// a replay that mixed up its frames would go unnoticed.
float FrameDelta(int f) { return 0.016f + 0.0013f * static_cast<float>(f % 5); }

// Two worlds live one after the other, each in its own block: the first is driven by the fake
// window and recorded, the second only by the replayer. The file is the one thing that passes
// between them.
TEST(RecordAndReplayInAWorld, TheReplayFeedsTheGameTheSameInputFrameByFrame) {
    StorageTest::TempFolder dir;
    const fs::path file = dir.path / "run.rec";
    constexpr int kFrames = 30;
    Trace recorded, replayed;
    {
        Engine::World world;
        auto* joystick = world.Scenes().CreateGameObject("Joystick")->AddComponent<Engine::Joystick>();
        FakeWindow window;
        world.Loop().AddSystem(&window, 1000);
        App::Recorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(file.string(), App::RecordingHeader{}, error)) << error;
        recorder.Attach(world.Loop(), world);
        // Declared outside the loop because the pause handler refers to it and notes the frame in
        // which the event arrived.
        int frame = 0;
        Engine::Application::PauseChanged().Subscribe([&](bool p) { recorded.pauses.emplace_back(frame, p); });
        for (frame = 0; frame < kFrames; ++frame) {
            // The order matters: the recorder is told the delta before the loop runs, takes the
            // input in during the frame and closes the frame afterwards. The joystick is read
            // last, when the frame's input has had its effect.
            recorder.BeginFrame(FrameDelta(frame));
            world.Loop().RunFrame(FrameDelta(frame));
            recorder.EndFrame();
            recorded.directions.push_back(joystick->Direction());
        }
        ASSERT_TRUE(recorder.Finish(json::object(), "", error)) << error;
        // The loop was given the address of a local object. The window is destroyed before the
        // world, so it must be taken out first.
        world.Loop().RemoveSystem(&window);
    }
    Recording recording;
    std::string error, warning;
    ASSERT_TRUE(recording.Load(file.string(), error, warning)) << error;
    ASSERT_EQ(recording.frames.size(), static_cast<size_t>(kFrames));
    {
        Engine::World world;
        auto* joystick = world.Scenes().CreateGameObject("Joystick")->AddComponent<Engine::Joystick>();
        App::Replayer replayer(recording);
        world.Loop().AddSystem(&replayer, App::Replayer::LoopOrder);
        int frame = 0;
        Engine::Application::PauseChanged().Subscribe([&](bool p) { replayed.pauses.emplace_back(frame, p); });
        float dt = 0;
        // BeginFrame hands out the next recorded delta and returns false once the frames are used
        // up. Its second argument stays empty, since this recording has no scripted input.
        for (frame = 0; replayer.BeginFrame(dt, {}); ++frame) {
            // Compared exactly: the delta comes from the same function both times, so any
            // difference arose in the file.
            EXPECT_EQ(dt, FrameDelta(frame)) << "frame " << frame;
            world.Loop().RunFrame(dt);
            replayed.directions.push_back(joystick->Direction());
        }
        world.Loop().RemoveSystem(&replayer);
    }
    ASSERT_EQ(replayed.directions.size(), recorded.directions.size());
    // Two traces full of zeros would be equal as well. This flag shows that the stick moved at
    // all, and the count of two pauses below does the same for the pauses.
    bool moved = false;
    for (size_t i = 0; i < recorded.directions.size(); ++i) {
        EXPECT_EQ(replayed.directions[i], recorded.directions[i]) << "frame " << i;
        moved = moved || recorded.directions[i] != Engine::Vector2{};
    }
    EXPECT_TRUE(moved) << "the fixture should steer";
    EXPECT_EQ(replayed.pauses, recorded.pauses);
    EXPECT_EQ(recorded.pauses.size(), 2u);
}

// Scripted input goes in before the frame; input that reaches the recorder after its frame's
// line is written plays before the next frame.
TEST(RecordAndReplayInAWorld, ScriptedInputIsNotedBeforeItsFrame) {
    // The first tap is noted before BeginFrame, the second after the loop has run but before
    // EndFrame. Frame 0 has had its input phase by then, so the second tap must turn up in the
    // next frame's "before" list, neither lost nor put into the past.
    StorageTest::TempFolder dir;
    const fs::path file = dir.path / "run.rec";
    {
        Engine::World world;
        App::Recorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(file.string(), App::RecordingHeader{}, error)) << error;
        recorder.Attach(world.Loop(), world);
        RecordedEvent tap;
        tap.kind = RecordedEvent::Kind::Tap;
        tap.path = "Canvas/A";
        recorder.Note(tap);  // before frame 0
        recorder.BeginFrame(0.02f);
        world.Loop().RunFrame(0.02f);
        tap.path = "Canvas/B";
        recorder.Note(tap);  // in frame 0, after its input phase
        recorder.EndFrame();
        recorder.BeginFrame(0.03f);
        world.Loop().RunFrame(0.03f);
        recorder.EndFrame();
        ASSERT_TRUE(recorder.Finish(json::object(), "", error)) << error;
    }
    Recording r;
    std::string error, warning;
    ASSERT_TRUE(r.Load(file.string(), error, warning)) << error;
    ASSERT_EQ(r.frames.size(), 2u);
    ASSERT_EQ(r.frames[0].before.size(), 1u);
    EXPECT_EQ(r.frames[0].before[0].path, "Canvas/A");
    ASSERT_EQ(r.frames[1].before.size(), 1u);
    EXPECT_EQ(r.frames[1].before[0].path, "Canvas/B");
    EXPECT_FLOAT_EQ(r.frames[1].dt, 0.03f);
}

// ---- the binary ----

class RecordReplayRun : public ::testing::Test {
protected:
    // The folder's name holds the process id and the test's name, so tests that run at the same
    // time do not share files. The script includes a tap on a button that does not exist: it too
    // has to be recorded and replayed without ending the run.
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("cannery-replay-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir / "save");
        std::ofstream(_dir / "input.json") << R"([{"t": 0, "joystick": [1, 0]}, {"t": 1.5, "joystick": [0.3, -1]},
            {"t": 2.2, "tap": "UI_HUD/NoSuchButton"}, {"t": 3, "joystick": [-1, 0.4]}, {"t": 4, "joystick": [0, 0]}])";
        // Walks to a point and to a place, one cut short by the joystick, one replaced by the next.
        std::ofstream(_dir / "walks.json") << R"([{"t": 0.2, "walkTo": [-8, -6]}, {"t": 1, "joystick": [1, 0]},
            {"t": 2.5, "walkTo": "KitchenA_A/unlock"}, {"t": 4, "walkTo": [2, -3]}])";
    }
    // Runs even when an assertion has left the test early, so the video and audio settings of a
    // windowed case do not reach the tests after it.
    void TearDown() override {
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_AUDIODRIVER");
        fs::remove_all(_dir);
    }
    // The commands go out as one line of text, where a folder name with a space would otherwise
    // fall apart into two arguments.
    static std::string Q(const fs::path& p) { return "\"" + p.string() + "\""; }
    static std::string Content() { return "--content " + Q(fs::path(CANNERY_SOURCE_DIR) / "content"); }
    // A run with the input script, or the bot's (which takes the stick alone).
    TestSupport::ProcessResult Record(const std::string& how, const std::string& name = "run",
                                      const std::string& input = "input.json") {
        // A bot run gets no input script. All runs write name.rec and name-recorded.json, the
        // names that Replay and the comparisons build again from the same name.
        const bool bot = how.find("--autoplay") != std::string::npos;
        return TestSupport::RunCannery(how + " " + Content() + " --save-dir " + Q(_dir / "save") +
                                       (bot ? std::string() : " --input " + Q(_dir / input)) + " --record " +
                                       Q(_dir / (name + ".rec")) + " --dump " + Q(_dir / (name + "-recorded.json")));
    }
    TestSupport::ProcessResult Replay(const std::string& name = "run", const std::string& extra = "") {
        // Passes no save folder unless the caller adds one through extra, and writes its dump
        // beside the recorded one for comparison.
        return TestSupport::RunCannery("--replay " + Q(_dir / (name + ".rec")) + " " + Content() + " --dump " +
                                       Q(_dir / (name + "-replayed.json")) + " " + extra);
    }
    std::string Bytes(const std::string& file) { return StorageTest::ReadBytes(_dir / file); }
    fs::path _dir;
};

// For each way of running the game: record from an empty save, replay, and compare the two dumps
// byte by byte. The replay's own verdict is checked as well, so the program's comparison and the
// test's must agree.
TEST_F(RecordReplayRun, AReplayEndsInTheDumpTheRecordedRunWrote) {
    struct Case {
        const char* name;
        std::string how;
        bool window;
        const char* input = "input.json";
    };
    // A slow case needs its own name, since the recording and both dumps are named after it. The
    // flags in the second column also decide which of the bot's results are checked below.
    const Case cases[] = {
        {"scripted-headless", "--headless --seconds 5", false},
        {"scripted-walks", "--headless --seconds 7", false, "walks.json"},
        {"scripted-slow-frames", "--headless --seconds 5 --dt 0.1 --seed 77", false},
        // A window follows the wall clock: every frame's delta is its own.
        {"scripted-window", "--seconds 5", true},
        // The bot plays again in the replay: twelve game minutes of the tutorial,
        // hunting, cooking, selling, buying, hiring and quests, then the trip to the bay (at
        // 11.0 minutes for this seed), with the soak's checks on both stages; one that ends the
        // run itself on reaching its stop; one in a window.
        {"autoplay-across-the-trip", "--headless --autoplay --soak --seconds 720 --seed 1", false},
        {"autoplay-to-its-stop", "--headless --autoplay --autoplay-unlocks 4 --seconds 900", false},
        {"autoplay-window", "--autoplay --seconds 4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.window) {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);  // no display needed
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            // Fills in a display name only where the environment has none; the last argument, 0,
            // would also keep one already set.
            if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("DISPLAY", ":cannery-test", 0);
        }
        // The recorded run saves on quitting, so without this the second case would start from the
        // first one's progress.
        fs::remove_all(_dir / "save");  // each from a fresh save
        fs::create_directories(_dir / "save");
        auto recorded = Record(c.how, c.name, c.input);
        ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
        auto replayed = Replay(c.name);
        ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
        EXPECT_NE(replayed.output.find("the end state matches the recorded run"), std::string::npos) << replayed.output;
        const std::string dump = Bytes(std::string(c.name) + "-recorded.json");
        // Two empty files would match, so the recorded dump has to hold something before the
        // comparison counts.
        ASSERT_FALSE(dump.empty());
        EXPECT_EQ(Bytes(std::string(c.name) + "-replayed.json"), dump);
        const json state = json::parse(dump);
        // A run in which nothing happened would replay perfectly, so the player must have left
        // this position.
        EXPECT_NE(state["player"]["position"][0], 4) << "the script should have moved the player";
        if (std::string(c.input) == "walks.json") {
            const std::string recording = Bytes(std::string(c.name) + ".rec");
            // A walk to a place is recorded by the place's name, not by the point it stood for. A
            // walk to a point given as [2, -3] comes back as floats, 2.0 and -3.0.
            EXPECT_NE(recording.find(R"(["walkTo","KitchenA_A/unlock"])"), std::string::npos) << "the walks are noted";
            EXPECT_NE(recording.find(R"(["walkTo",2.0,-3.0])"), std::string::npos);
        }
        if (c.how.find("--autoplay") != std::string::npos) {
            EXPECT_TRUE(state["autoplay"].is_object()) << "the bot's report is in both dumps";
            // The windowed run lasts four seconds and is not asked for a purchase.
            if (!c.window) {
                EXPECT_GE(state["autoplay"]["unlocks"].size(), 1u) << "the bot bought something";
            }
            if (c.how.find("--seconds 720") != std::string::npos) {
                EXPECT_EQ(state["stage"]["level"], 2) << "the bot went on to the bay";
            }
            if (c.how.find("--autoplay-unlocks 4") != std::string::npos) {
                EXPECT_EQ(state["autoplay"]["unlocks"].size(), 4u);
                // The limit was 900 s, so a time below 899 shows that the fourth unlock ended the
                // run, not the clock. The replay has to stop there too for the dumps to match.
                EXPECT_LT(state["time"].get<double>(), 899.0) << "the bot ended the run";
            }
        }
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_AUDIODRIVER");
    }
}

// A soak check that stops a recorded bot run stops its replay at the same frame, with the same
// words and the same dump: here guests that cannot walk (content of the test's own) stand on
// their way to a stand.
TEST_F(RecordReplayRun, ASoakCheckThatFailedFailsAgainInTheReplay) {
    // The guests' speed is changed in a copy, so the shipped content stays as it is for the other
    // tests.
    const fs::path content = _dir / "content";
    fs::copy(fs::path(CANNERY_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    const fs::path guests = content / "data" / "GuestData.json";
    std::string text = StorageTest::ReadBytes(guests);
    const std::string speed = "\"BaseMovementSpeed\": 2.6";
    // Were the shipped speed ever to change, the text would not be found and the test stops here
    // with the start of the file, instead of running with guests that still walk.
    ASSERT_NE(text.find(speed), std::string::npos) << text.substr(0, 400);
    text.replace(text.find(speed), speed.size(), "\"BaseMovementSpeed\": 0");
    std::ofstream(guests, std::ios::binary | std::ios::trunc) << text;
    // Both runs get the altered content. A replay with the shipped guests would see them walk, and
    // the check would not fail.
    const std::string own = " --content " + Q(content);
    auto recorded = TestSupport::RunCannery("--headless --autoplay --soak --seconds 300" + own + " --save-dir " +
                                            Q(_dir / "save") + " --record " + Q(_dir / "run.rec") + " --dump " +
                                            Q(_dir / "run-recorded.json"));
    ASSERT_EQ(recorded.exitCode, 5) << recorded.output;
    const size_t at = recorded.output.find("cannery: soak check failed at frame ");
    ASSERT_NE(at, std::string::npos) << recorded.output;
    // Takes the message from its first word to the end of its line, frame number included. Finding
    // this same text in the replay's output therefore proves the same frame as well as the same
    // check.
    const std::string failure = recorded.output.substr(at, recorded.output.find('\n', at) - at);
    EXPECT_NE(failure.find("a guest (ToStand) has stood"), std::string::npos) << failure;

    auto replayed = TestSupport::RunCannery("--replay " + Q(_dir / "run.rec") + own + " --dump " +
                                            Q(_dir / "run-replayed.json"));
    EXPECT_EQ(replayed.exitCode, 5) << replayed.output;
    EXPECT_NE(replayed.output.find(failure), std::string::npos) << replayed.output;
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole dumps.
    EXPECT_TRUE(Bytes("run-replayed.json") == Bytes("run-recorded.json")) << "the dumps differ";
}

// The recording carries the save it started from: the replay starts there, not from whatever the
// save folder holds by now (the recorded run saved over it on quitting).
TEST_F(RecordReplayRun, TheReplayStartsFromTheSaveTheRecordingStartedFrom) {
    // The defaults with two amounts of its own, 777 and 31, which can be recognised in the
    // replay's dump.
    SaveRecord start;
    start.Gold = 777;
    start.Diamond = 31;
    std::ofstream(_dir / "save" / "save.json") << json{{"SaveRecord", start}}.dump();
    ASSERT_EQ(Record("--headless --seconds 3").exitCode, 0);
    // The folder moves on after the recording: a later run with other gold.
    json later = json::parse(Bytes("save/save.json"));
    // Now the folder says 5 and the recording 777. A replay that read the folder would show 5.
    later["SaveRecord"]["Gold"] = 5;
    std::ofstream(_dir / "save" / "save.json") << later.dump();

    auto replayed = Replay("run", "--save-dir " + Q(_dir / "replay-save"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(json::parse(Bytes("run-replayed.json"))["saveRecord"]["Gold"], 777);
    EXPECT_EQ(json::parse(Bytes("run-replayed.json"))["saveRecord"]["Diamond"], 31);
    // --save-dir keeps what the replay saved; without it the replay's own folder is removed.
    EXPECT_TRUE(fs::exists(_dir / "replay-save" / "save.json"));
}

// The recorded run leaves a save behind, and the replay is then pointed at that same folder. It
// must stop with exit code 3 and leave the file's bytes as they were.
TEST_F(RecordReplayRun, AReplayNeverWritesOverASave) {
    ASSERT_EQ(Record("--headless --seconds 1").exitCode, 0);
    const std::string before = Bytes("save/save.json");
    ASSERT_FALSE(before.empty());
    auto replayed = Replay("run", "--save-dir " + Q(_dir / "save"));
    EXPECT_EQ(replayed.exitCode, 3) << replayed.output;
    EXPECT_NE(replayed.output.find("needs a save folder without a save"), std::string::npos) << replayed.output;
    EXPECT_EQ(Bytes("save/save.json"), before);
}

// A recording aimed at one of the game's own files is refused before anything is written: the
// live save, a backup, the preferences, or a link or second name of the save elsewhere.
TEST_F(RecordReplayRun, ARecordingNeverWritesOverTheGamesOwnFiles) {
    // Leaves a real save to protect; the links below need an existing file to point to.
    ASSERT_EQ(Record("--headless --seconds 1").exitCode, 0);
    std::ofstream(_dir / "save" / "preferences.json") << R"({"mute": true})";
    // A symbolic link can be followed to the save's path, but a hard link is a second name with no
    // path to follow: only the identity of the file itself gives it away.
    fs::create_symlink(_dir / "save" / "save.json", _dir / "link-to-the-save");
    fs::create_hard_link(_dir / "save" / "save.json", _dir / "second-name-of-the-save");
    const std::string save = Bytes("save/save.json"), preferences = Bytes("save/preferences.json");
    // The backup does not exist yet, so its name alone must be enough to refuse it, and the path
    // through ".." names the save in a roundabout way.
    for (const fs::path& target : {_dir / "save" / "save.json", _dir / "save" / "settings.json.bak2",
                                   _dir / "save" / "preferences.json", _dir / "save" / ".." / "save" / "save.json",
                                   _dir / "link-to-the-save", _dir / "second-name-of-the-save"}) {
        SCOPED_TRACE(target.string());
        // Written out because Record puts its file in the test's own folder and adds .rec, while
        // here the target has to be given exactly.
        const auto run = TestSupport::RunCannery("--headless --seconds 1 " + Content() + " --save-dir " +
                                                 Q(_dir / "save") + " --record " + Q(target));
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("would write over one of the game's own files"), std::string::npos) << run.output;
        // A run that went ahead would also save on quitting, so unchanged bytes show that it
        // stopped before playing.
        EXPECT_EQ(Bytes("save/save.json"), save);
        EXPECT_EQ(Bytes("save/preferences.json"), preferences);
        EXPECT_FALSE(fs::exists(_dir / "save" / "settings.json.bak2"));
    }
    // Beside them, under a name of its own, it is written.
    const auto beside = TestSupport::RunCannery("--headless --seconds 1 " + Content() + " --save-dir " +
                                                Q(_dir / "save") + " --record " + Q(_dir / "save" / "bug.rec"));
    // Refusal depends on the file and not on the folder: an unused name inside the save folder is
    // accepted.
    EXPECT_EQ(beside.exitCode, 0) << beside.output;
}

// Alters one event in a good recording and leaves the stored end state alone, so the replay plays
// to its end and then finds the difference. The message must go on with the path of a differing
// field, which starts with a slash.
TEST_F(RecordReplayRun, AReplayThatEndsElsewhereSaysWhereAndFails) {
    ASSERT_EQ(Record("--headless --seconds 5").exitCode, 0);
    // Another direction at 1.5 s: the same frames, other input.
    std::string text = Bytes("run.rec");
    // The script's 0.3 was kept as a float and is written with the digits of its exact neighbour,
    // so the text to look for is 0.30000001192092896. The change turns the second number from -1
    // to 1.
    const std::string from = R"(["joystick",0.30000001192092896,-1.0])";
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << text.substr(0, 600);
    text.replace(at, from.size(), R"(["joystick",0.30000001192092896,1.0])");
    std::ofstream(_dir / "run.rec", std::ios::binary | std::ios::trunc) << text;
    auto replayed = Replay();
    EXPECT_EQ(replayed.exitCode, 5) << replayed.output;
    EXPECT_NE(replayed.output.find("the replay ended in another state than the recorded run: /"), std::string::npos)
        << replayed.output;
}

// A run that crashed leaves no end line: the replay plays what there is and has nothing to compare.
TEST_F(RecordReplayRun, ARecordingCutShortByACrashStillPlays) {
    // Two seconds at sixty frames a second give 120 frames. The last one loses its line below,
    // which leaves the 119 that the output must name.
    ASSERT_EQ(Record("--headless --seconds 2").exitCode, 0);
    std::string text = Bytes("run.rec");
    text.erase(text.rfind("{\"end\""));
    // The text now ends with the last frame's line break, so seven characters are that break and
    // six of the line itself, enough to leave its JSON unfinished.
    text.erase(text.size() - 7);  // half of the last frame's line
    std::ofstream(_dir / "run.rec", std::ios::binary | std::ios::trunc) << text;
    auto replayed = Replay();
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("cut off"), std::string::npos) << replayed.output;
    EXPECT_NE(replayed.output.find("Replayed 119 frames; the recorded run did not end normally"), std::string::npos)
        << replayed.output;
}

// A recording already fixes the seed, length, input, scene and deltas, so an option that sets one
// of them is refused. That happens while the command line is read: the exit code is 100 or more,
// not the 3 of a recording that cannot be read.
TEST_F(RecordReplayRun, TheReplayTakesItsRunFromTheFileAlone) {
    for (const char* extra :
         {"--seed 3", "--seconds 2", "--input x.json", "--scene showcase", "--dt 0.1", "--record other.rec"}) {
        SCOPED_TRACE(extra);
        auto r = TestSupport::RunCannery(std::string("--replay run.rec ") + extra);
        EXPECT_GE(r.exitCode, 100) << r.output;
        EXPECT_NE(r.output.find("excludes"), std::string::npos) << r.output;
    }
    auto missing = TestSupport::RunCannery("--replay " + Q(_dir / "nothing.rec"));
    EXPECT_EQ(missing.exitCode, 3) << missing.output;
    EXPECT_NE(missing.output.find("nothing.rec: cannot be read"), std::string::npos) << missing.output;
    // The folder for the recording does not exist and is not created. The run must end with exit
    // code 1 instead of playing on with nothing recorded.
    auto unwritable = TestSupport::RunCannery("--headless --seconds 0 " + Content() + " --save-dir " +
                                              Q(_dir / "save") + " --record " + Q(_dir / "no-such-folder" / "run.rec"));
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.output;
    EXPECT_NE(unwritable.output.find("cannot write the recording"), std::string::npos) << unwritable.output;
}

}  // namespace

#pragma once
// A recording of one run (`--record FILE`), played back with `--replay FILE`. JSON Lines, so
// a run that crashes leaves every frame up to the crash readable:
//
//   {"cannery-recording":1,"version":"0.1.0","seed":1,"scene":"","content":"<digest>",
//    "start":{"save.json":"<base64>",...},                the run's set-up and starting save,
//    "autoplay":{"unlocks":0,"soak":false}}               and the bot's settings when it played
//   {"dt":0.016666668}                                    one line per frame: its real delta,
//   {"dt":0.0166,"before":[["tap","Canvas/Button"]],      what came before the frame (scripted
//    "input":[["pointer",0,"down",360,900]]}              input) and in its input phase
//   {"end":{"frames":1234,"dump":{...}}}                  written when the run ended normally
//                                                         ("stop":"bot" or "soak" in it when the bot, or a
//                                                         failed soak check, ended it)
//
// Events: ["joystick",x,y], ["tap",path], ["walkTo",x,y] and ["walkTo",place] (scripted;
// a walk is planned again in the replay, from the same state), ["pointer",id,phase,x,y] (phase
// down, move, up or cancel; layout pixels), ["pause",bool], ["keys",up,down,left,right] and
// ["stick",x,y] (the keyboard's and the gamepad's state after the input phase, on a change).
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Math.h"
#include "Engine/Input/PointerEvents.h"

namespace App {

struct RecordedEvent {
    enum class Kind { Joystick, Tap, Pointer, Pause, Keys, Stick, WalkTo };
    Kind kind = Kind::Joystick;
    Engine::Vector2 vector;  // joystick direction, pointer position, stick, a walk's point
    std::string path;        // tap; a walk's place, empty when it walks to `vector`
    int pointerId = 0;
    Engine::PointerPhase phase = Engine::PointerPhase::Down;
    bool paused = false;
    std::array<bool, 4> keys{};  // in MoveKey order: up, down, left, right

    bool operator==(const RecordedEvent&) const = default;
};

struct RecordedFrame {
    float dt = 0.f;                     // as the loop was handed it (real seconds in a window)
    std::vector<RecordedEvent> before;  // applied before the frame, in order
    std::vector<RecordedEvent> input;   // applied in the frame's input phase, in order

    bool operator==(const RecordedFrame&) const = default;
};

// A run the bot played (`--autoplay`): its settings, so the replay lets it play again.
//
// The bot is the replay's own: it decides only from the seed, these settings and the game
// state it reads, all of which the replay reproduces, so it puts the same direction on the
// stick and taps the same buttons on every frame. Noting its output instead would put a stick
// event on nearly every frame and still leave its report (the dump's "autoplay" block) to be
// carried over by hand.
struct RecordedBot {
    int stopAfterUnlocks = 0;  // --autoplay-unlocks
    bool soak = false;         // --soak: its checks run in the replay too, and fail there alike

    bool operator==(const RecordedBot&) const = default;
};

struct RecordingHeader {
    static constexpr int Format = 1;
    std::string version;  // of the game that recorded
    std::uint64_t seed = 1;
    std::string scene;    // empty: the first stage
    std::string content;  // digest of the content folder (ContentDigest)
    // The save folder's files as the run found them, by name (StartFileNames); absent ones
    // are left out.
    std::map<std::string, std::string> start;
    std::optional<RecordedBot> autoplay;  // absent: a run played by hand or by script
};

class Recording {
public:
    // Longest frame delta a recording may hold; a window that was stopped in a debugger for
    // an hour still fits.
    static constexpr double MaxDt = 3600.0;

    RecordingHeader header;
    std::vector<RecordedFrame> frames;
    std::optional<nlohmann::json> endDump;  // the recorded run's last state, when it ended normally
    // What ended the run, when it was not its length or a quit (which end it before anything
    // acts in a frame): "bot" (the bot reached its stop, after its step) or "soak" (a failed
    // check, before the bot's step). The replay ends where the recorded run did.
    std::string stoppedBy;

    // Reads a whole recording; false with `error` one line naming the file, the line and what
    // was expected. A last line cut off by a crash is left out with `warning` set.
    bool Parse(std::string_view text, const std::string& fileName, std::string& error, std::string& warning);
    bool Load(const std::string& fileName, std::string& error, std::string& warning);

    static std::string HeaderLine(const RecordingHeader& header);
    static std::string FrameLine(const RecordedFrame& frame);
    static std::string EndLine(std::uint64_t frames, const nlohmann::json& dump, const std::string& stoppedBy = "");

    // The names of the save folder's files that a start reads: the save, the settings and
    // their backups. Nothing else may appear in a recording's start files.
    static const std::vector<std::string>& StartFileNames();
    // Those of them in `folder`, read whole; a file that cannot be read is left out with a
    // line in `problems`.
    static std::map<std::string, std::string> ReadStartFiles(const std::filesystem::path& folder,
                                                             std::vector<std::string>& problems);
    // A digest of every file under `folder` (names and bytes), to tell whether a replay runs
    // on the content its recording was made with. Empty when the folder cannot be read.
    static std::string ContentDigest(const std::filesystem::path& folder);

    static std::string Base64Encode(std::string_view bytes);
    static std::optional<std::string> Base64Decode(std::string_view text);

private:
    bool ParseLines(std::string_view text, const std::string& fileName, std::string& error, std::string& warning);
};

// The first difference between two dumps as "/json/pointer: recorded X, replayed Y"; empty
// when they are equal.
std::string FirstDifference(const nlohmann::json& recorded, const nlohmann::json& replayed);

}  // namespace App

#pragma once
// `--record FILE` and `--replay FILE` inside a run (see Recording.h for the file).
//
// Recording notes every frame's delta as the loop is handed it, the scripted input applied
// before the frame, and what reaches the game in the frame's input phase: every pointer event
// (before any handler sees it), the trips to the background, and the keyboard's and the
// gamepad's state. Each frame's line is written as soon as its input phase is over, so a run
// that crashes later in that frame still leaves the frame that led to the crash.
//
// Replaying runs the same frames headless from the recorded seed, scene and starting save,
// puts the recorded input back where it came in, and at the end compares the state with the
// one the recorded run ended with. A run the bot played is replayed with the bot playing again
// from the recorded settings (RecordedBot).
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "App/AppOptions.h"
#include "App/InputScript.h"
#include "App/Recording.h"
#include "Engine/Core/EngineSystem.h"
#include "Engine/Core/Event.h"

namespace Engine {
class GameLoop;
class SceneManager;
class World;
}  // namespace Engine

namespace App {

class Recorder : public Engine::EngineSystem {
public:
    // After every system that takes input (the window's is 1000), so a frame's line holds
    // all of it.
    static constexpr int LoopOrder = 2000;

    Recorder() = default;
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Creates `file` and writes the header line; false with `error` set.
    bool Open(const std::string& file, const RecordingHeader& header, std::string& error);
    // Joins the loop and listens on its world (which must be current).
    void Attach(Engine::GameLoop& loop, Engine::World& world);
    void Detach();

    // Scripted input, noted before the frame it applies to (or inside one, in its input phase).
    void Note(RecordedEvent event);
    void BeginFrame(float dt);
    void EndFrame();
    void OnInput() override;

    // Writes the end line with the run's last state and closes the file; false with `error`
    // when any part of the recording could not be written.
    bool Finish(const nlohmann::json& dump, const std::string& stoppedBy, std::string& error);
    std::uint64_t Frames() const { return _frames; }

private:
    void WriteFrame();
    void Write(const std::string& bytes);

    int _fd = -1;
    std::string _file;
    std::string _error;  // the first write that failed
    RecordedFrame _frame;
    bool _inFrame = false, _written = false;
    std::array<bool, 4> _keys{};
    Engine::Vector2 _stick;
    std::uint64_t _frames = 0;
    Engine::GameLoop* _loop = nullptr;
    Engine::World* _world = nullptr;
    Engine::SubscriptionId _pauseSubscription = 0;
};

class Replayer : public Engine::EngineSystem {
public:
    // Where a window's input would come in.
    static constexpr int LoopOrder = 1000;

    explicit Replayer(const Recording& recording) : _recording(recording) {}

    // Applies the scripted input that came before the next frame, where the recorded run's
    // script applied it (before a walk steers); once per frame.
    void ApplyScripted(const InputScript::Sinks& sinks);
    // Applies what came before the next frame (unless ApplyScripted did) and gives its delta;
    // false once every frame has been played.
    bool BeginFrame(float& dt, const InputScript::Sinks& sinks);
    void OnInput() override;
    size_t FramesPlayed() const { return _next; }
    bool Over() const { return _next >= _recording.frames.size(); }

private:
    const Recording& _recording;
    size_t _next = 0;
    const RecordedFrame* _current = nullptr;
    size_t _scriptedFor = 0;  // 1 + the frame whose scripted input has been applied
};

// What GameApp calls; does nothing in a run with neither option.
class RecordSession {
public:
    RecordSession() = default;
    // Removes a replay's own save folder. Made before the run's world and gone after it.
    ~RecordSession();
    RecordSession(const RecordSession&) = delete;
    RecordSession& operator=(const RecordSession&) = delete;

    // Before anything reads the save folder. --record: notes the starting save and opens the
    // file. --replay: loads the recording, takes its seed and scene, lays its starting save
    // into the save folder (a fresh one of its own unless --save-dir names one without a
    // save) and makes the run headless. An exit code when the run cannot start (the reason
    // already printed).
    std::optional<int> Prepare(AppOptions& options);
    // Once the backend is made and before the first scene loads.
    void Attach(Engine::GameLoop& loop, Engine::World& world);
    // The scripted sinks, noting what they are asked to do.
    InputScript::Sinks Wrap(InputScript::Sinks sinks);
    // Right after the script's own input of the frame: a replay applies the recorded one.
    void ApplyScripted(const InputScript::Sinks& sinks);
    // Around each frame. A replay sets `dt` and returns false when the recording is over.
    bool BeginFrame(float& dt, const InputScript::Sinks& sinks);
    void EndFrame();
    // A replay whose every frame has been played: the loop ends here, where the recorded run
    // ended, before anything (the bot) acts once more.
    // A run the bot or a soak check ended goes on into that step, as the recorded one did.
    bool ReplayOver() const { return _replayer && _replayer->Over() && _recording->stoppedBy.empty(); }
    // After the run has quit, while its world stands: leaves the loop; a recording gets its
    // end line, a replay is compared with it.
    // The exit code: 0, 1 when the recording could not be written whole, 5 when the replay
    // ended in another state than the recorded run.
    // `extra`: the blocks the run adds to its dump (the bot's report), kept and compared too.
    // `stoppedBy`: "bot" when the bot had done what it was set to do, "soak" when a soak
    // check failed (Recording::stoppedBy).
    int Finish(Engine::SceneManager& scenes, const nlohmann::json& extra = nlohmann::json::object(),
               const std::string& stoppedBy = "");

private:
    std::unique_ptr<Recorder> _recorder;
    std::unique_ptr<Recording> _recording;
    std::unique_ptr<Replayer> _replayer;
    Engine::GameLoop* _loop = nullptr;
    std::filesystem::path _ownFolder;  // made for the replay, removed after it
};

}  // namespace App

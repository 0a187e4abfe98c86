/*
 * Records a run frame by frame to a file, or plays such a file back and compares the end states.
 * RecordSession chooses a Recorder or a Replayer in Prepare and forwards the frame calls to it.
 * While recording, scripted sinks, pointer events and pauses meet in Recorder::Note, which
 * collects them in one pending frame that OnInput writes out. While replaying, `_next` walks the
 * loaded frames: scripted input is applied ahead of a frame and the rest in its OnInput. The calls
 * run in the order Prepare, Attach, then BeginFrame and EndFrame around each frame, then Finish.
 */
#include "App/RecordSession.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "App/StateDump.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputDevices.h"
#include "Engine/Storage/JsonFile.h"
#include "Engine/Storage/SaveStore.h"

namespace App {

namespace fs = std::filesystem;

namespace {

// The recorder and the replayer both index key states by this order, and the file stores them in
// it. Reordering it would change what existing recordings mean.
constexpr Engine::MoveKey kKeys[4] = {Engine::MoveKey::Up, Engine::MoveKey::Down, Engine::MoveKey::Left,
                                      Engine::MoveKey::Right};

// The state as the run's dump file has it: the state and the run's own blocks (the bot's
// report).
nlohmann::json WithExtra(nlohmann::json dump, const nlohmann::json& extra) {
    // An `extra` that is not an object is ignored. Where both have a key, the value from `extra`
    // replaces the state's.
    if (extra.is_object())
        for (const auto& [key, value] : extra.items()) dump[key] = value;
    return dump;
}

// Whether writing `file` would write over a file of the game's own in the save folder: the
// save, the settings, the preferences, their backups and the copies kept aside, by name or
// through a link or a second name of one of them.
bool IsAGameFile(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists, so the recording itself need not
    // exist yet.
    const fs::path where = fs::weakly_canonical(fs::absolute(file, ec), ec);
    const fs::path saves = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    for (const char* name : {"save.json", "settings.json", "preferences.json"}) {
        // rfind with position 0 tests for a prefix: in the save folder "save.json.old" is refused,
        // while "my-save.json" passes this test.
        if (where.parent_path() == saves && where.filename().string().rfind(name, 0) == 0) return true;
        // Generation 0 stands for the file itself, and 1 up to BackupGenerations for its backups.
        for (int g = 0; g <= Engine::JsonFile::BackupGenerations; ++g) {
            const fs::path own = g == 0 ? folder / name : Engine::JsonFile::BackupPath(folder / name, g);
            std::error_code missing;
            // Compares the files themselves rather than their names. With the error code, a file
            // that does not exist counts as no match instead of throwing.
            if (fs::equivalent(file, own, missing)) return true;
        }
    }
    return false;
}

}  // namespace

// ---- Recorder ----

Recorder::~Recorder() {
    // Detached by Finish; the world it listened on is gone by now.
    if (_fd >= 0) ::close(_fd);
}

bool Recorder::Open(const std::string& file, const RecordingHeader& header, std::string& error) {
    _file = file;
    // O_TRUNC empties an existing file at once, so the caller must have checked the path before.
    // O_CLOEXEC keeps the descriptor out of programs started by this process.
    _fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (_fd < 0) {
        error = "cannery: cannot write the recording " + file + ": " + std::strerror(errno);
        return false;
    }
    // Write returns nothing; a failure shows up in `_error`, which is why that is tested next.
    Write(Recording::HeaderLine(header));
    if (!_error.empty()) {
        error = "cannery: cannot write the recording " + file + ": " + _error;
        return false;
    }
    return true;
}

void Recorder::Attach(Engine::GameLoop& loop, Engine::World& world) {
    _loop = &loop;
    _world = &world;
    loop.AddSystem(this, LoopOrder);
    // Makes `world` the current one while the static router and the pause event are hooked up.
    // Detach does the same to unhook them from the same world.
    Engine::World::Scope current(world);
    // The callback captures `this`, so Detach has to clear it before the recorder goes away.
    Engine::PointerRouter::SetMonitor([this](const Engine::PointerEvent& e) {
        RecordedEvent r;
        r.kind = RecordedEvent::Kind::Pointer;
        r.pointerId = e.pointerId;
        r.phase = e.phase;
        r.vector = e.position;
        Note(std::move(r));
    });
    // Subscribed before the game root, so a trip to the background is noted before it saves.
    _pauseSubscription = Engine::Application::PauseChanged().Subscribe([this](bool paused) {
        RecordedEvent r;
        r.kind = RecordedEvent::Kind::Pause;
        r.paused = paused;
        Note(std::move(r));
    });
}

void Recorder::Detach() {
    // A second call does nothing, since `_loop` is null after the first. On the first call the
    // loop and the world must still exist, because both are used here.
    if (!_loop) return;
    _loop->RemoveSystem(this);
    Engine::World::Scope current(*_world);
    Engine::PointerRouter::SetMonitor({});
    Engine::Application::PauseChanged().Unsubscribe(_pauseSubscription);
    _loop = nullptr;
    _world = nullptr;
}

// Files an event by the moment it arrives: between frames it goes into `before`, and between
// BeginFrame and the writing of the line it goes into `input`.
void Recorder::Note(RecordedEvent event) {
    // Input that comes after the frame's line was written is played before the next frame.
    auto& list = _inFrame && !_written ? _frame.input : _frame.before;
    list.push_back(std::move(event));
}

// The pending lists are not cleared here, because `before` may already hold input noted for this
// very frame. WriteFrame empties them once they are on their way to the file.
void Recorder::BeginFrame(float dt) {
    _frame.dt = dt;
    _inFrame = true;
    _written = false;
}

void Recorder::OnInput() {
    // Keeps a frame to one line: a call outside a frame, or after its line was written, adds
    // nothing.
    if (!_inFrame || _written) return;
    std::array<bool, 4> keys{};
    for (size_t i = 0; i < 4; ++i) keys[i] = Engine::InputDevices::IsDown(kKeys[i]);
    // Only changes are recorded, starting from all keys up. Holding Up for 60 frames and then
    // letting go gives two events, one with the first flag true and one with all four false. The
    // replay relies on the key state lasting in between.
    if (keys != _keys) {
        _keys = keys;
        RecordedEvent r;
        r.kind = RecordedEvent::Kind::Keys;
        r.keys = keys;
        _frame.input.push_back(std::move(r));
    }
    const Engine::Vector2 stick = Engine::InputDevices::GamepadStick();
    // Compared exactly, without a dead zone, so even a tiny movement of the stick is recorded.
    if (stick.x != _stick.x || stick.y != _stick.y) {
        _stick = stick;
        RecordedEvent r;
        r.kind = RecordedEvent::Kind::Stick;
        r.vector = stick;
        _frame.input.push_back(std::move(r));
    }
    // Must stay last, because it closes the line: input noted from here on belongs to the next
    // frame.
    WriteFrame();
}

void Recorder::EndFrame() {
    if (_inFrame && !_written) WriteFrame();  // a loop without this system in it
    _inFrame = false;
}

// Clears the event lists but leaves `_frame.dt` standing, which the next BeginFrame overwrites.
// The count also rises when the write failed; `_error` is what tells that the file is short.
void Recorder::WriteFrame() {
    Write(Recording::FrameLine(_frame));
    _written = true;
    ++_frames;
    _frame.before.clear();
    _frame.input.clear();
}

void Recorder::Write(const std::string& bytes) {
    // `_error` is sticky: after the first failure later lines are dropped, so no line follows a
    // gap in the file.
    if (_fd < 0 || !_error.empty()) return;
    // Straight to the file, no buffer of ours: a crash loses nothing that was written.
    size_t done = 0;
    // One call may take only part of the bytes. Of 100 bytes the first may take 60, and the next
    // then starts at offset 60 and asks for the remaining 40.
    while (done < bytes.size()) {
        const ssize_t n = ::write(_fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 counts as an input/output error, as repeating it could loop without end.
        if (n <= 0) {
            _error = std::strerror(n < 0 ? errno : EIO);
            Engine::Log::Error("could not write the recording " + _file + ": " + _error +
                               "; the run goes on unrecorded");
            return;
        }
        done += static_cast<size_t>(n);
    }
}

bool Recorder::Finish(const nlohmann::json& dump, const std::string& stoppedBy, std::string& error) {
    // Leaves the loop and the world first, so nothing more is noted while the end line is made.
    Detach();
    if (!_frame.before.empty()) WriteFrame();  // input after the last frame is kept, though nothing plays it
    Write(Recording::EndLine(_frames, dump, stoppedBy));
    // close can report a write error that came late, so its result counts too, but an earlier
    // error is kept as the more telling one. Setting `_fd` to -1 afterwards keeps the destructor
    // from closing it again.
    if (_fd >= 0 && ::close(_fd) != 0 && _error.empty()) _error = std::strerror(errno);
    _fd = -1;
    if (!_error.empty()) {
        error = "cannery: the recording " + _file + " is incomplete: " + _error;
        return false;
    }
    Engine::Log::Info("Recorded " + std::to_string(_frames) + " frames to " + _file);
    return true;
}

// ---- Replayer ----

void Replayer::ApplyScripted(const InputScript::Sinks& sinks) {
    // `_scriptedFor` holds the frame index plus one, so that 0 can mean none yet. Before frame 0
    // it becomes 1, and a second call returns here. Once BeginFrame has moved `_next` to 1, the
    // test looks for 2 and frame 1 gets its turn.
    if (_next >= _recording.frames.size() || _scriptedFor == _next + 1) return;
    _scriptedFor = _next + 1;
    for (const RecordedEvent& e : _recording.frames[_next].before) {
        if (e.kind == RecordedEvent::Kind::Joystick && sinks.joystick) sinks.joystick(e.vector);
        if (e.kind == RecordedEvent::Kind::Tap && sinks.tap) sinks.tap(e.path);
        if (e.kind == RecordedEvent::Kind::WalkTo && sinks.walkTo) {
            InputEvent walk;
            walk.kind = InputEvent::Kind::WalkTo;
            walk.point = e.vector;
            walk.path = e.path;
            sinks.walkTo(walk);
        }
    }
}

bool Replayer::BeginFrame(float& dt, const InputScript::Sinks& sinks) {
    if (_next >= _recording.frames.size()) {
        _current = nullptr;
        return false;
    }
    // Has to run before `_next` moves on, as it reads the events of the frame at `_next`. It does
    // nothing if the session applied them already.
    ApplyScripted(sinks);
    // Points into the recording's vector, so the recording must not change while it is being
    // played.
    _current = &_recording.frames[_next++];
    dt = _current->dt;
    return true;
}

void Replayer::OnInput() {
    if (!_current) return;
    for (const RecordedEvent& e : _current->input) {
        switch (e.kind) {
            case RecordedEvent::Kind::Pointer:
                Engine::PointerRouter::Dispatch({e.pointerId, e.phase, e.vector});
                break;
            case RecordedEvent::Kind::Pause:
                Engine::Application::RaisePause(e.paused);
                break;
            case RecordedEvent::Kind::Keys:
                // Sets all four keys, released ones included, since the event holds the whole
                // state.
                for (size_t i = 0; i < 4; ++i) Engine::InputDevices::SetKey(kKeys[i], e.keys[i]);
                break;
            case RecordedEvent::Kind::Stick:
                Engine::InputDevices::SetGamepadStick(e.vector);
                break;
            case RecordedEvent::Kind::Joystick:
            case RecordedEvent::Kind::Tap:
            case RecordedEvent::Kind::WalkTo:
                break;  // scripted input comes in before the frame
        }
    }
    // Drops the frame, so a second call in the same frame does not play its input again.
    _current = nullptr;
}

// ---- RecordSession ----

RecordSession::~RecordSession() {
    // Only a folder that Prepare made is set here; one named by the user is left in place. The
    // error code keeps a failed removal from throwing out of the destructor.
    if (!_ownFolder.empty()) {
        std::error_code ec;
        fs::remove_all(_ownFolder, ec);
    }
}

// Recording is looked at first, so with both options set the replay is not prepared. The codes
// returned are 1 when a file or folder cannot be written, and 3 when the recording does not load
// or the save folder already holds a save.
std::optional<int> RecordSession::Prepare(AppOptions& options) {
    if (!options.record.empty()) {
        RecordingHeader header;
        header.version = CANNERY_VERSION;
        header.seed = options.seed;
        header.scene = options.scene;
        header.content = Recording::ContentDigest(options.contentDir);
        if (options.autoplay) header.autoplay = RecordedBot{options.autoplayUnlocks, options.soak};
        const fs::path folder =
            options.saveDir.empty() ? Engine::SaveStore::DefaultFolder() : fs::path(options.saveDir);
        // Comes before Open, which would empty the file.
        if (IsAGameFile(options.record, folder)) {
            std::cerr << "cannery: --record " << options.record
                      << " would write over one of the game's own files in " << folder.string()
                      << "; record to another file\n";
            return 1;
        }
        std::vector<std::string> problems;
        // The start files are read before the recording is created. One that cannot be read is
        // only warned about, and the run is recorded without it.
        header.start = Recording::ReadStartFiles(folder, problems);
        for (const auto& p : problems) Engine::Log::Warning("recording: " + p);
        _recorder = std::make_unique<Recorder>();
        std::string error;
        if (!_recorder->Open(options.record, header, error)) {
            std::cerr << error << "\n";
            return 1;
        }
        Engine::Log::Info("Recording the run to " + options.record);
        return std::nullopt;
    }
    if (options.replay.empty()) return std::nullopt;

    _recording = std::make_unique<Recording>();
    std::string error, warning;
    if (!_recording->Load(options.replay, error, warning)) {
        std::cerr << error << "\n";
        return 3;
    }
    if (!warning.empty()) Engine::Log::Warning(warning);
    const RecordingHeader& header = _recording->header;
    // Another version or other content only gets a warning, because the replay may still end in
    // the same state.
    if (header.version != CANNERY_VERSION)
        Engine::Log::Warning("the recording was made by cannery " + header.version + ", this is " + CANNERY_VERSION +
                             "; the replay may differ");
    if (const std::string digest = Recording::ContentDigest(options.contentDir); digest != header.content)
        Engine::Log::Warning("the recording was made with other content (" + header.content + ", this is " + digest +
                             "); the replay may differ");

    fs::path folder;
    std::error_code ec;
    if (options.saveDir.empty()) {
        std::string pattern = (fs::temp_directory_path(ec) / "cannery-replay-XXXXXX").string();
        // mkdtemp replaces the X's in place, so `pattern` must be a writable string and holds the
        // real path afterwards.
        if (!::mkdtemp(pattern.data())) {
            std::cerr << "cannery: cannot make a save folder for the replay: " << std::strerror(errno) << "\n";
            return 1;
        }
        folder = _ownFolder = pattern;
    } else {
        // The recording brings its own save; a player's save is never written over.
        folder = options.saveDir;
        // The names include the backups, so a folder with only a leftover backup is refused as
        // well.
        for (const std::string& name : Recording::StartFileNames())
            if (fs::exists(folder / name, ec)) {
                std::cerr << "cannery: --replay needs a save folder without a save, and " << (folder / name).string()
                          << " exists; the recording brings the save it started from\n";
                return 3;
            }
        fs::create_directories(folder, ec);
    }
    // ReadHeader accepts only names from StartFileNames, so these files land directly in `folder`.
    for (const auto& [name, bytes] : header.start) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Tested after close, because buffered bytes may fail to reach the disk only then.
        if (!out) {
            std::cerr << "cannery: cannot lay out the recording's " << name << " in " << folder.string() << "\n";
            return 1;
        }
    }
    // From here on the recording decides: seed, scene and bot settings given on the command line
    // are replaced. Without a recorded bot, autoplay and soak are off and the unlock count is 0.
    options.saveDir = folder.string();
    options.seed = header.seed;
    options.scene = header.scene;
    options.headless = true;
    // A run the bot played is played by the bot again (RecordedBot says why).
    options.autoplay = header.autoplay.has_value();
    options.autoplayUnlocks = header.autoplay ? header.autoplay->stopAfterUnlocks : 0;
    options.soak = header.autoplay && header.autoplay->soak;
    // The replayer keeps a reference to the recording. `_recording` is declared before `_replayer`
    // and so is destroyed after it.
    _replayer = std::make_unique<Replayer>(*_recording);
    Engine::Log::Info("Replaying " + options.replay + ": " + std::to_string(_recording->frames.size()) + " frames");
    return std::nullopt;
}

void RecordSession::Attach(Engine::GameLoop& loop, Engine::World& world) {
    _loop = &loop;
    if (_recorder) _recorder->Attach(loop, world);
    if (_replayer) loop.AddSystem(_replayer.get(), Replayer::LoopOrder);
}

InputScript::Sinks RecordSession::Wrap(InputScript::Sinks sinks) {
    if (!_recorder) return sinks;
    // The wrapped sinks hold this bare pointer, so they must not be called once the session is
    // gone.
    Recorder* recorder = _recorder.get();
    InputScript::Sinks wrapped;
    wrapped.joystick = [recorder, inner = std::move(sinks.joystick)](Engine::Vector2 direction) {
        RecordedEvent e;
        e.kind = RecordedEvent::Kind::Joystick;
        e.vector = direction;
        // Noted before the real sink runs, so anything that sink sets off is noted after its
        // cause. It is noted even when there is no inner sink.
        recorder->Note(std::move(e));
        if (inner) inner(direction);
    };
    wrapped.tap = [recorder, inner = std::move(sinks.tap)](const std::string& path) {
        RecordedEvent e;
        e.kind = RecordedEvent::Kind::Tap;
        e.path = path;
        recorder->Note(std::move(e));
        if (inner) inner(path);
    };
    // A walk is noted as it was asked for; the replay plans it again from the same state.
    wrapped.walkTo = [recorder, inner = std::move(sinks.walkTo)](const InputEvent& walk) {
        RecordedEvent e;
        e.kind = RecordedEvent::Kind::WalkTo;
        e.vector = walk.point;
        e.path = walk.path;
        recorder->Note(std::move(e));
        if (inner) inner(walk);
    };
    return wrapped;
}

void RecordSession::ApplyScripted(const InputScript::Sinks& sinks) {
    if (_replayer) _replayer->ApplyScripted(sinks);
}

bool RecordSession::BeginFrame(float& dt, const InputScript::Sinks& sinks) {
    // A replay replaces the caller's `dt` with the recorded one; a recording only reads it. With
    // neither, the frame simply goes ahead.
    if (_replayer) return _replayer->BeginFrame(dt, sinks);
    if (_recorder) _recorder->BeginFrame(dt);
    return true;
}

void RecordSession::EndFrame() {
    if (_recorder) _recorder->EndFrame();
}

int RecordSession::Finish(Engine::SceneManager& scenes, const nlohmann::json& extra, const std::string& stoppedBy) {
    if (_recorder) {
        std::string error;
        // The recorded dump gets `extra` merged in just as the replay's does below, so the
        // comparison sees the same blocks on both sides.
        if (!_recorder->Finish(WithExtra(BuildStateDump(scenes), extra), stoppedBy, error)) {
            std::cerr << error << "\n";
            return 1;
        }
        return 0;
    }
    if (!_replayer) return 0;
    // Needs the loop that Attach stored, so Attach must have been called before a replay finishes.
    _loop->RemoveSystem(_replayer.get());
    // A replay that stopped early is reported as such; comparing its state with the recorded end
    // would only show differences that follow from it.
    if (_replayer->FramesPlayed() < _recording->frames.size()) {
        std::cerr << "cannery: the replay stopped after " << _replayer->FramesPlayed() << " of "
                  << _recording->frames.size() << " frames\n";
        return 5;
    }
    // A recording that was cut off has no end line. Playing all its frames then counts as success.
    if (!_recording->endDump) {
        Engine::Log::Info("Replayed " + std::to_string(_replayer->FramesPlayed()) +
                          " frames; the recorded run did not end normally, so there is no end state to compare");
        return 0;
    }
    const std::string difference = FirstDifference(*_recording->endDump, WithExtra(BuildStateDump(scenes), extra));
    if (!difference.empty()) {
        std::cerr << "cannery: the replay ended in another state than the recorded run: " << difference << "\n";
        return 5;
    }
    Engine::Log::Info("Replayed " + std::to_string(_replayer->FramesPlayed()) +
                      " frames; the end state matches the recorded run");
    return 0;
}

}  // namespace App

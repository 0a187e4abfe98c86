/*
 * Defines the text form of a recording and reads it back: a header line, one JSON object for each
 * frame, and an end line if the run ended normally. HeaderLine, FrameLine and EndLine build the
 * lines; Load passes a file's text through Parse to ParseLines, which hands each line to its
 * reader. The readers are strict, refusing unknown fields and stopping at the first problem with a
 * path to it. EventJson and ReadEvent mirror each other and have to change together. The rest
 * serves the ends of a run: the starting save in base64, a digest of the content folder and the
 * comparison of two dumps.
 */
#include "App/Recording.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "App/InputScript.h"
#include "Engine/Content/JsonValues.h"
#include "Engine/Storage/JsonFile.h"

namespace App {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A starting save bigger than this is no save of ours.
constexpr std::uintmax_t kMaxStartFile = 64u << 20;

// These words are part of the file format. ReadPhase searches through this function, so writing
// and reading share one list of names.
const char* PhaseName(Engine::PointerPhase p) {
    switch (p) {
        case Engine::PointerPhase::Down:
            return "down";
        case Engine::PointerPhase::Move:
            return "move";
        case Engine::PointerPhase::Up:
            return "up";
        case Engine::PointerPhase::Cancel:
            return "cancel";
    }
    // Reached only by a value outside the enum.
    return "cancel";
}

// Leaves `out` as it was when the word is not a known phase.
bool ReadPhase(const json& j, Engine::PointerPhase& out) {
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    for (auto p : {Engine::PointerPhase::Down, Engine::PointerPhase::Move, Engine::PointerPhase::Up,
                   Engine::PointerPhase::Cancel})
        if (s == PhaseName(p)) {
            out = p;
            return true;
        }
    return false;
}

// A key as a path token; Parse keeps the message it ends up in on one line.
std::string Token(const std::string& key) { return Engine::JsonValues::PointerToken(key); }

// Floats go out as doubles, which print every float back exactly.
json Float(float v) { return static_cast<double>(v); }

// The first entry names the kind and the rest depend on it.
json EventJson(const RecordedEvent& e) {
    using Kind = RecordedEvent::Kind;
    switch (e.kind) {
        case Kind::Joystick:
            return json::array({"joystick", Float(e.vector.x), Float(e.vector.y)});
        case Kind::Tap:
            return json::array({"tap", e.path});
        case Kind::Pointer:
            return json::array({"pointer", e.pointerId, PhaseName(e.phase), Float(e.vector.x), Float(e.vector.y)});
        case Kind::Pause:
            return json::array({"pause", e.paused});
        case Kind::Keys:
            return json::array({"keys", e.keys[0], e.keys[1], e.keys[2], e.keys[3]});
        case Kind::Stick:
            return json::array({"stick", Float(e.vector.x), Float(e.vector.y)});
        case Kind::WalkTo:
            // A named place wins over the point. The length tells the reader which one it has: two
            // entries for a place, three for coordinates.
            if (!e.path.empty()) return json::array({"walkTo", e.path});
            return json::array({"walkTo", Float(e.vector.x), Float(e.vector.y)});
    }
    return json();
}

// Reads `j[at]` and `j[at + 1]` without a size check, so callers test the array's size first in
// the same condition.
bool ReadXY(const json& j, size_t at, Engine::Vector2& out) {
    return Engine::JsonValues::ReadFloat(j[at], out.x) && Engine::JsonValues::ReadFloat(j[at + 1], out.y);
}

// One event; false with `what` naming the expected shape.
bool ReadEvent(const json& j, RecordedEvent& e, std::string& what) {
    using Kind = RecordedEvent::Kind;
    // Starts with the full list of shapes. Once the kind is known it is replaced by that kind's
    // shape, so the message gets as exact as the input allows.
    what =
        "an event: [\"joystick\", x, y], [\"tap\", path], [\"walkTo\", x, y], [\"walkTo\", place], "
        "[\"pointer\", id, phase, x, y], [\"pause\", bool], [\"keys\", up, down, left, right] or [\"stick\", x, y]";
    if (!j.is_array() || j.empty() || !j[0].is_string()) return false;
    const std::string& kind = j[0].get_ref<const std::string&>();
    if (kind == "joystick" || kind == "stick") {
        e.kind = kind == "joystick" ? Kind::Joystick : Kind::Stick;
        what = "[\"" + kind + "\", x, y] with finite numbers";
        // The size test comes first and guards the indexing after it; the other kinds follow the
        // same order.
        return j.size() == 3 && ReadXY(j, 1, e.vector);
    }
    if (kind == "walkTo") {
        e.kind = Kind::WalkTo;
        what = "[\"walkTo\", x, y] with numbers within a million, or [\"walkTo\", \"<key>/<place>\"]";
        if (j.size() == 2)
            return Engine::JsonValues::ReadString(j[1], e.path) && InputScript::IsPlace(e.path);
        // The absolute value bounds both signs, so -2000000 is refused just like 2000000.
        return j.size() == 3 && ReadXY(j, 1, e.vector) && std::fabs(e.vector.x) <= InputScript::MaxCoordinate &&
               std::fabs(e.vector.y) <= InputScript::MaxCoordinate;
    }
    if (kind == "tap") {
        e.kind = Kind::Tap;
        what = "[\"tap\", object path]";
        return j.size() == 2 && Engine::JsonValues::ReadString(j[1], e.path);
    }
    if (kind == "pointer") {
        e.kind = Kind::Pointer;
        what = "[\"pointer\", id 0 or more, \"down\"|\"move\"|\"up\"|\"cancel\", x, y]";
        // ReadInt also accepts negative numbers, so the id gets its own test.
        return j.size() == 5 && Engine::JsonValues::ReadInt(j[1], e.pointerId) && e.pointerId >= 0 &&
               ReadPhase(j[2], e.phase) && ReadXY(j, 3, e.vector);
    }
    if (kind == "pause") {
        e.kind = Kind::Pause;
        what = "[\"pause\", true or false]";
        return j.size() == 2 && Engine::JsonValues::ReadBool(j[1], e.paused);
    }
    if (kind == "keys") {
        e.kind = Kind::Keys;
        what = "[\"keys\", up, down, left, right] with true or false";
        // Five entries: the kind and four flags, which are stored in the order they come.
        if (j.size() != 5) return false;
        for (size_t i = 0; i < 4; ++i)
            if (!Engine::JsonValues::ReadBool(j[i + 1], e.keys[i])) return false;
        return true;
    }
    return false;
}

bool ReadEvents(const json& frame, const char* key, std::vector<RecordedEvent>& out, std::string& error) {
    auto it = frame.find(key);
    // A missing list is fine and leaves `out` empty, because FrameLine leaves empty lists out.
    if (it == frame.end()) return true;
    if (!it->is_array()) {
        error = std::string("/") + key + ": expected a list of events";
        return false;
    }
    out.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        RecordedEvent e;
        std::string what;
        if (!ReadEvent((*it)[i], e, what)) {
            // Names the event by list and index from 0, so a bad third input event is reported at
            // "/input/2".
            error = std::string("/") + key + "/" + std::to_string(i) + ": expected " + what + ", got " +
                    Engine::JsonValues::Describe((*it)[i]);
            return false;
        }
        out.push_back(std::move(e));
    }
    return true;
}

bool ReadFrame(const json& j, RecordedFrame& frame, std::string& error) {
    // Unknown fields are refused before anything is read. A misspelt "inputs" is thus an error and
    // not a frame whose input silently vanished.
    for (const auto& [key, value] : j.items())
        if (key != "dt" && key != "before" && key != "input") {
            error = "/" + Token(key) + ": unknown field";
            return false;
        }
    auto dt = j.find("dt");
    double seconds = 0;
    // The delta is required, and both 0 and MaxDt itself are allowed. A missing one is described
    // as JSON null in the message.
    if (dt == j.end() || !Engine::JsonValues::ReadDouble(*dt, seconds) || seconds < 0 || seconds > Recording::MaxDt) {
        error =
            Engine::JsonValues::Mismatch("/dt", "a frame delta from 0 to 3600 seconds", dt == j.end() ? json() : *dt);
        return false;
    }
    // FrameLine wrote this number from a float, so narrowing it again gives the same float back.
    frame.dt = static_cast<float>(seconds);
    // The second list is read only if the first was good, so `error` keeps the first problem.
    return ReadEvents(j, "before", frame.before, error) && ReadEvents(j, "input", frame.input, error);
}

bool ReadHeader(const json& j, RecordingHeader& h, std::string& error) {
    // The format is tested before the field names, so a file of another kind or format is told so,
    // rather than blamed for its first unfamiliar field.
    auto format = j.find("cannery-recording");
    if (format == j.end()) {
        error = "/: expected a recording's first line, {\"cannery-recording\": 1, ...}";
        return false;
    }
    int f = 0;
    if (!Engine::JsonValues::ReadInt(*format, f) || f != RecordingHeader::Format) {
        error = Engine::JsonValues::Mismatch("/cannery-recording", "format 1", *format);
        return false;
    }
    for (const auto& [key, value] : j.items())
        if (key != "cannery-recording" && key != "version" && key != "seed" && key != "scene" && key != "content" &&
            key != "start" && key != "autoplay") {
            error = "/" + Token(key) + ": unknown field";
            return false;
        }
    // True for a missing key too, which leaves `out` alone; false only when the value is not a
    // string.
    auto text = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (Engine::JsonValues::ReadString(*it, out)) return true;
        error = Engine::JsonValues::Mismatch(std::string("/") + key, "a string", *it);
        return false;
    };
    if (!text("version", h.version) || !text("scene", h.scene) || !text("content", h.content)) return false;
    auto seed = j.find("seed");
    if (seed != j.end()) {
        // Refuses negative numbers and fractions. ReadInt would not do here, because the seed uses
        // the full 64 bits and an int holds fewer.
        if (!seed->is_number_unsigned()) {
            error = Engine::JsonValues::Mismatch("/seed", "a whole number from 0 to 18446744073709551615", *seed);
            return false;
        }
        h.seed = seed->get<std::uint64_t>();
    }
    if (auto bot = j.find("autoplay"); bot != j.end()) {
        const char* expected = "{\"unlocks\": a whole number from 0, \"soak\": true or false}";
        if (!bot->is_object()) {
            error = Engine::JsonValues::Mismatch("/autoplay", expected, *bot);
            return false;
        }
        // Filled on the side and stored once every key has passed. Even an empty object sets
        // `h.autoplay`, and its presence is what makes a replay run the bot.
        RecordedBot settings;
        for (const auto& [key, value] : bot->items()) {
            const std::string at = "/autoplay/" + Token(key);
            if (key == "unlocks") {
                if (!Engine::JsonValues::ReadInt(value, settings.stopAfterUnlocks) || settings.stopAfterUnlocks < 0) {
                    error = Engine::JsonValues::Mismatch(at, "a whole number from 0", value);
                    return false;
                }
            } else if (key == "soak") {
                if (!value.is_boolean()) {
                    error = Engine::JsonValues::Mismatch(at, "true or false", value);
                    return false;
                }
                settings.soak = value.get<bool>();
            } else {
                error = at + ": unknown field";
                return false;
            }
        }
        h.autoplay = settings;
    }
    auto start = j.find("start");
    // Without "start" the run began with no save files, which is valid.
    if (start == j.end()) return true;
    if (!start->is_object()) {
        error = Engine::JsonValues::Mismatch("/start", "an object of file names and their bytes in base64", *start);
        return false;
    }
    const auto& names = Recording::StartFileNames();
    for (const auto& [name, value] : start->items()) {
        // Only the files a start reads, by their plain names: a recording never writes elsewhere.
        const std::string at = "/start/" + Token(name);
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            error = at + ": not a file of the save folder (expected one of save.json, settings.json or their backups)";
            return false;
        }
        std::optional<std::string> bytes;
        if (value.is_string()) bytes = Recording::Base64Decode(value.get_ref<const std::string&>());
        // `bytes` is empty both for a value that is not a string and for bad base64. The limit
        // applies to the decoded size, not to the longer text.
        if (!bytes || bytes->size() > kMaxStartFile) {
            error = Engine::JsonValues::Mismatch(at, "the file's bytes in base64, at most 64 MiB", value);
            return false;
        }
        h.start[name] = std::move(*bytes);
    }
    return true;
}

// Walks both trees together and stops at the first difference. `out` doubles as the stop flag: as
// long as it is empty, everything compared so far was equal.
void Diff(const json& a, const json& b, const std::string& at, std::string& out) {
    if (!out.empty()) return;
    // Numbers of different JSON types may still be equal: a 5 read back from the file can be
    // unsigned while the live state holds it as a signed integer. They pass here and are compared
    // by value at the end.
    if (a.type() != b.type() && !(a.is_number() && b.is_number())) {
        out = (at.empty() ? "/" : at) + ": recorded " + Engine::JsonValues::Describe(a) + ", replayed " +
              Engine::JsonValues::Describe(b);
        return;
    }
    if (a.is_object()) {
        // Goes through the recorded keys first, then looks for keys that only the replayed state
        // has. Without the second pass an added key would go unnoticed.
        for (const auto& [key, value] : a.items()) {
            const std::string path = at + "/" + Token(key);
            auto other = b.find(key);
            if (other == b.end()) {
                out = path + ": recorded " + Engine::JsonValues::Describe(value) + ", replayed nothing";
                return;
            }
            Diff(value, *other, path, out);
            if (!out.empty()) return;
        }
        for (const auto& [key, value] : b.items())
            if (!a.contains(key)) {
                out = at + "/" + Token(key) + ": recorded nothing, replayed " + Engine::JsonValues::Describe(value);
                return;
            }
        return;
    }
    if (a.is_array()) {
        // The common part is compared before the lengths, since a changed entry says more than a
        // count. [1, 2] against [1, 3, 4] reports "/1", while [1, 2] against [1, 2, 4] reports 2
        // entries against 3.
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            Diff(a[i], b[i], at + "/" + std::to_string(i), out);
            if (!out.empty()) return;
        }
        if (a.size() != b.size())
            out = (at.empty() ? "/" : at) + ": recorded " + std::to_string(a.size()) + " entries, replayed " +
                  std::to_string(b.size());
        return;
    }
    // Exact, with no tolerance for floats: a replay has to reach the very same values.
    if (a != b)
        out = (at.empty() ? "/" : at) + ": recorded " + Engine::JsonValues::Describe(a) + ", replayed " +
              Engine::JsonValues::Describe(b);
}

}  // namespace

bool Recording::Parse(std::string_view text, const std::string& fileName, std::string& error, std::string& warning) {
    const bool ok = ParseLines(text, fileName, error, warning);
    // Keys and names from the file may hold line breaks; a message stays one line.
    error = Engine::JsonValues::OneLine(error);
    warning = Engine::JsonValues::OneLine(warning);
    return ok;
}

bool Recording::ParseLines(std::string_view text, const std::string& fileName, std::string& error,
                           std::string& warning) {
    // Drops what an earlier load left, so the object can be used again. After a failure it may
    // hold the part read so far, which callers must not play.
    header = RecordingHeader{};
    frames.clear();
    endDump.reset();
    stoppedBy.clear();
    warning.clear();
    size_t lineNumber = 0;
    bool ended = false;
    for (size_t at = 0; at < text.size();) {
        const size_t newline = text.find('\n', at);
        // Each complete line ends in a line break, so a last line without one may have been cut
        // off in mid-write. For "A\nB" the first round takes "A" and moves to offset 2, and the
        // second finds no break, takes "B" and ends the loop.
        const bool cutOff = newline == std::string_view::npos;
        const std::string_view line = text.substr(at, cutOff ? std::string_view::npos : newline - at);
        at = cutOff ? text.size() : newline + 1;
        ++lineNumber;
        const std::string where = fileName + ": line " + std::to_string(lineNumber);
        // Blank lines are skipped but still counted, so the numbers in messages match what an
        // editor shows.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        if (ended) {
            error = where + ": expected nothing after the end line";
            return false;
        }
        json j;
        std::string why;
        if (!Engine::JsonValues::Parse(line, j, why) || !j.is_object()) {
            // Only a last line that fails to parse is forgiven; a whole one that merely lacks its
            // line break is read as usual. A broken first line is an error, as nothing can be
            // played without the header.
            if (cutOff && lineNumber > 1) {
                // The run was cut off while writing its last frame: everything before it stands.
                warning = where + ": cut off; the recording is played up to the line before it";
                break;
            }
            error = where + ": " + (why.empty() ? "expected a JSON object" : why);
            return false;
        }
        if (lineNumber == 1) {
            if (!ReadHeader(j, header, why)) {
                error = where + ": " + why;
                return false;
            }
            continue;
        }
        if (auto end = j.find("end"); end != j.end()) {
            // Indexing adds a null "frames" when there is none, and the number test below refuses
            // that null. The other two are looked up with contains first, so they add nothing that
            // would upset the size test.
            const json* count = end->is_object() ? &(*end)["frames"] : nullptr;
            const json* dump = end->is_object() && end->contains("dump") ? &(*end)["dump"] : nullptr;
            const json* stop = end->is_object() && end->contains("stop") ? &(*end)["stop"] : nullptr;
            // The size must be 2, or 3 with "stop", so any further field is refused.
            if (j.size() != 1 || !count || !count->is_number_unsigned() || !dump || !dump->is_object() ||
                end->size() != 2u + (stop ? 1u : 0u) || (stop && *stop != "bot" && *stop != "soak")) {
                error = where +
                        ": expected {\"end\": {\"frames\": N, \"dump\": {...}}} (and \"stop\": \"bot\" or \"soak\" when "
                        "the bot or a soak check ended the run)";
                return false;
            }
            stoppedBy = stop ? stop->get<std::string>() : std::string();
            // Catches whole lines that went missing, which parse errors cannot show: an end line
            // that counts 120 after 119 frames is refused.
            if (count->get<std::uint64_t>() != frames.size()) {
                error = where + ": the end line counts " + std::to_string(count->get<std::uint64_t>()) +
                        " frames but the recording holds " + std::to_string(frames.size()) + "; lines are missing";
                return false;
            }
            // Set only by a valid end line, so its absence tells the session that there is no end
            // state to compare.
            endDump = *dump;
            ended = true;
            continue;
        }
        RecordedFrame frame;
        if (!ReadFrame(j, frame, why)) {
            error = where + ": " + why;
            return false;
        }
        frames.push_back(std::move(frame));
    }
    if (lineNumber == 0) {
        error = fileName + ": empty; expected a recording";
        return false;
    }
    return true;
}

bool Recording::Load(const std::string& fileName, std::string& error, std::string& warning) {
    // Binary mode keeps the bytes as they are on platforms that would otherwise translate line
    // ends.
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        error = fileName + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Only a real read error counts here. An empty file gets through and is reported as empty by
    // ParseLines.
    if (in.bad()) {
        error = fileName + ": cannot be read";
        return false;
    }
    return Parse(text.str(), fileName, error, warning);
}

std::string Recording::HeaderLine(const RecordingHeader& h) {
    json j;
    j["cannery-recording"] = RecordingHeader::Format;
    j["version"] = h.version;
    j["seed"] = h.seed;
    j["scene"] = h.scene;
    j["content"] = h.content;
    json start = json::object();
    // A save's bytes may be anything, while a JSON string has to be valid UTF-8, hence the base64.
    for (const auto& [name, bytes] : h.start) start[name] = Base64Encode(bytes);
    j["start"] = std::move(start);
    if (h.autoplay) j["autoplay"] = {{"unlocks", h.autoplay->stopAfterUnlocks}, {"soak", h.autoplay->soak}};
    // An indent of -1 keeps the object on one line, which the line-based reader needs. The
    // `replace` handler puts a replacement character where text is not valid UTF-8; the default
    // would throw.
    return j.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string Recording::FrameLine(const RecordedFrame& frame) {
    json j;
    j["dt"] = Float(frame.dt);
    auto list = [](const std::vector<RecordedEvent>& events) {
        json out = json::array();
        for (const auto& e : events) out.push_back(EventJson(e));
        return out;
    };
    // Empty lists are left out, so an idle frame of half a second is just {"dt":0.5}.
    if (!frame.before.empty()) j["before"] = list(frame.before);
    if (!frame.input.empty()) j["input"] = list(frame.input);
    return j.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string Recording::EndLine(std::uint64_t count, const json& dump, const std::string& stoppedBy) {
    json j;
    j["end"] = {{"frames", count}, {"dump", dump}};
    // Written only when there is a reason, because the reader accepts no other words than "bot"
    // and "soak", not even an empty one.
    if (!stoppedBy.empty()) j["end"]["stop"] = stoppedBy;
    return j.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

// The single list of what belongs to a starting save: ReadStartFiles reads these names, ReadHeader
// accepts no others, and a replay refuses a save folder that holds one of them. Each file is
// followed by its backups. The list is built on the first call and then reused.
const std::vector<std::string>& Recording::StartFileNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const char* file : {"save.json", "settings.json"}) {
            out.emplace_back(file);
            for (int g = 1; g <= Engine::JsonFile::BackupGenerations; ++g)
                out.push_back(Engine::JsonFile::BackupPath(file, g).string());
        }
        return out;
    }();
    return names;
}

std::map<std::string, std::string> Recording::ReadStartFiles(const fs::path& folder,
                                                             std::vector<std::string>& problems) {
    // Read as the game reads them: a name that holds no regular file of ours is passed over
    // by the run too, so the replay starts without it alike.
    std::map<std::string, std::string> files;
    for (const std::string& name : StartFileNames()) {
        const fs::path file = folder / name;
        std::string why;
        std::optional<std::string> bytes = Engine::JsonFile::ReadBytes(file, why);
        if (bytes) {
            files[name] = std::move(*bytes);
        } else if (Engine::JsonFile::Exists(file)) {
            problems.push_back(file.string() + " " + why + "; the recording starts without it");
        }
    }
    return files;
}

// Gives the same 16 hex digits for the same file names and bytes, so two runs can tell whether
// they had the same content.
std::string Recording::ContentDigest(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(fs::relative(it->path(), folder, ec).generic_string());
    // An error in the walk gives an empty digest rather than one over part of the folder.
    if (ec) return {};
    // Directory order is unspecified, so without sorting the same folder could give different
    // digests.
    std::sort(names.begin(), names.end());
    // FNV-1a over each name and its bytes, each closed by a zero byte.
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](std::string_view bytes) {
        // Unsigned, because a signed char above 127 would be extended with ones and change the
        // upper bits of `h`.
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 1099511628211ull;
        }
        // XOR with zero changes nothing, so only the multiplication is left. The closing byte
        // keeps the borders apart: without it, name "ab" with bytes "c" would hash like name "a"
        // with bytes "bc".
        h *= 1099511628211ull;  // the closing zero byte
    };
    for (const std::string& name : names) {
        std::ifstream in(folder / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        mix(name);
        mix(bytes.str());
    }
    // Sixteen digits and the closing zero; the format keeps leading zeros, so the length is fixed.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

namespace {
// A character's index is its 6-bit value, for encoding and decoding alike, so the order is fixed.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string Recording::Base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        // Packs three bytes into 24 bits, with zeros in place of bytes past the end.
        for (size_t k = 0; k < 3; ++k) v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n bytes need n + 1 digits, and the rest is padding. For the single byte "M" (77), n is
        // 1: the first two digits are 19 and 16, which gives "TQ==".
        for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

std::optional<std::string> Recording::Base64Decode(std::string_view text) {
    // Only whole groups of four are accepted. Empty text passes and gives an empty string, so an
    // empty file survives the round trip and stays distinct from a failure.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t v = 0;
        int padding = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            int d = -1;
            if (c == '=') {
                // Padding only closes the last group, and only in its last two places.
                if (i + 4 != text.size() || k < 2) return std::nullopt;
                ++padding;
                // Padding adds zero bits, so the shifts below stay the same for each group.
                d = 0;
            } else {
                // Nothing may follow padding within the group, so "TQ=A" is refused.
                if (padding) return std::nullopt;
                // The length of 64 leaves out the array's closing zero, so a zero byte in the text
                // is not taken for a digit.
                const char* p = std::char_traits<char>::find(kAlphabet, 64, c);
                if (!p) return std::nullopt;
                d = static_cast<int>(p - kAlphabet);
            }
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        out += static_cast<char>((v >> 16) & 255);
        // Each padding character takes one byte off the group. "TQ==" has two, so only the first
        // byte, 77, is kept.
        if (padding < 2) out += static_cast<char>((v >> 8) & 255);
        if (padding < 1) out += static_cast<char>(v & 255);
    }
    return out;
}

// An empty result means the two are equal. The order of the arguments matters for the message,
// which calls the first one recorded and the second one replayed.
std::string FirstDifference(const json& recorded, const json& replayed) {
    std::string out;
    Diff(recorded, replayed, "", out);
    return Engine::JsonValues::OneLine(out);
}

}  // namespace App

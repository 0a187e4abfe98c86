/*
 * Turns a JSON script of timed events into a list sorted by time and hands each event to a
 * callback once the game clock reaches it. Parsing checks every event in full before anything runs
 * and stops at the first bad one, with an error that names its place in the file. A cursor into
 * the sorted list is the only state that playback changes, so each event fires once. A script is
 * parsed first, its place names can then be checked against the stage, and after that it is
 * applied with the current game time.
 */
#include "App/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "App/StagePlaces.h"
#include "Engine/Content/JsonValues.h"

namespace App {

namespace {

// Accepts exactly two finite numbers within the coordinate limit, so the narrowing to float in
// ToPoint stays in range; [2000000, 0] is refused.
bool IsPoint(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 2) return false;
    for (const auto& v : j)
        if (!v.is_number() || !std::isfinite(v.get<double>()) ||
            std::fabs(v.get<double>()) > InputScript::MaxCoordinate)
            return false;
    return true;
}

Engine::Vector2 ToPoint(const nlohmann::json& j) { return {j[0].get<float>(), j[1].get<float>()}; }

std::string PlaceList() {
    std::string out;
    for (std::string_view p : PlaceNames) out += (out.empty() ? "" : ", ") + std::string(p);
    return out;
}

}  // namespace

// Splits at the first slash: "KitchenA_A/playerTrade" gives a ten-character key, and everything
// after the slash must be a known place name. An empty key or a missing slash fails.
bool InputScript::IsPlace(const std::string& name) {
    const size_t slash = name.find('/');
    if (slash == 0 || slash == std::string::npos) return false;
    for (size_t i = 0; i < slash; ++i) {
        // std::isalnum is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c) && c != '_') return false;
    }
    return IsPlaceName(std::string_view(name).substr(slash + 1));
}

bool InputScript::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    const bool ok = ParseEvents(text, fileName, error);
    // The path may quote keys of the file, which may hold line breaks: the error stays one line.
    if (!ok) error = Engine::JsonValues::OneLine(error);
    return ok;
}

bool InputScript::ParseEvents(const std::string& text, const std::string& fileName, std::string& error) {
    // Starting afresh lets one object parse again. After a failure the list still holds the events
    // read before the bad one, unsorted.
    _events.clear();
    _next = 0;
    _fileName = fileName;
    nlohmann::json doc;
    std::string why;
    if (!Engine::JsonValues::Parse(text, doc, why)) {
        error = fileName + ": " + why;
        return false;
    }
    if (!doc.is_array()) {
        error = fileName + ": /: expected an array of events";
        return false;
    }
    for (size_t i = 0; i < doc.size(); ++i) {
        const auto& e = doc[i];
        std::string at = fileName + ": /" + std::to_string(i);
        if (!e.is_object()) {
            error = at + ": expected an object";
            return false;
        }
        InputEvent ev;
        ev.index = i;
        // The key is looked up first because reading a missing key of a const object is undefined.
        // Writing the range test as a negated >= also refuses NaN.
        if (!e.contains("t") || !e["t"].is_number() || !(e["t"].get<double>() >= 0) ||
            !std::isfinite(e["t"].get<double>())) {
            error = at + "/t: expected a number of seconds >= 0";
            return false;
        }
        ev.t = e["t"].get<double>();
        // The first key found in the order joystick, tap, walkTo decides the kind; further ones in
        // the same event are ignored.
        if (e.contains("joystick")) {
            // [x, y] as floats: a number beyond a float's range is refused, not cast.
            if (!Engine::JsonValues::ReadVector2(e["joystick"], ev.direction)) {
                error = at + "/joystick: expected [x, y]";
                return false;
            }
            ev.kind = InputEvent::Kind::Joystick;
        } else if (e.contains("tap")) {
            if (!e["tap"].is_string()) {
                error = at + "/tap: expected an object path";
                return false;
            }
            ev.kind = InputEvent::Kind::Tap;
            ev.path = e["tap"].get<std::string>();
        } else if (e.contains("walkTo")) {
            const auto& w = e["walkTo"];
            ev.kind = InputEvent::Kind::WalkTo;
            // A point leaves the path empty, which is how CheckPlaces tells it from a named place.
            if (IsPoint(w)) {
                ev.point = ToPoint(w);
            } else if (w.is_string() && IsPlace(w.get<std::string>())) {
                ev.path = w.get<std::string>();
            } else {
                error = at + "/walkTo: expected a point [x, y] or a place \"<key>/<place>\" with <place> one of " +
                        PlaceList();
                return false;
            }
        } else {
            error = at + ": expected \"joystick\", \"tap\" or \"walkTo\"";
            return false;
        }
        _events.push_back(std::move(ev));
    }
    // Events fire by time; equal times keep their file order.
    std::stable_sort(_events.begin(), _events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.t < b.t; });
    return true;
}

bool InputScript::Load(const std::string& fileName, std::string& error) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        error = fileName + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), fileName, error);
}

// Uses the stored file index, which sorting by time does not change.
std::string InputScript::Where(const InputEvent& event, const char* field) const {
    // A replay's walks come from the recording, not from a script file.
    if (_fileName.empty()) return std::string("a replayed ") + field;
    return _fileName + ": /" + std::to_string(event.index) + "/" + field;
}

bool InputScript::CheckPlaces(const std::function<bool(const std::string&)>& placeExists, std::string& error) const {
    // In file order, so the first bad event of the file is the one named.
    const InputEvent* first = nullptr;
    // The list is in time order, so the scan covers it all and keeps the lowest index: of bad
    // events 0 at t 5 and 1 at t 1, event 0 is reported.
    for (const InputEvent& e : _events)
        if (e.kind == InputEvent::Kind::WalkTo && !e.path.empty() && !placeExists(e.path))
            if (!first || e.index < first->index) first = &e;
    if (!first) return true;
    error = Where(*first, "walkTo") + ": this stage has no place \"" + first->path + "\"";
    return false;
}

void InputScript::Apply(double gameTime, const Sinks& sinks) {
    // The small tolerance absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, yet an
    // event at t 1 still fires. The loop lets several due events run in one call.
    while (_next < _events.size() && gameTime + 1e-9 >= _events[_next].t) {
        const InputEvent& e = _events[_next++];
        switch (e.kind) {
            case InputEvent::Kind::Joystick:
                // Calling an empty std::function throws, so an event without a callback is passed
                // over but still consumed.
                if (sinks.joystick) sinks.joystick(e.direction);
                break;
            case InputEvent::Kind::Tap:
                if (sinks.tap) sinks.tap(e.path);
                break;
            case InputEvent::Kind::WalkTo:
                if (sinks.walkTo) sinks.walkTo(e);
                break;
        }
    }
}

}  // namespace App

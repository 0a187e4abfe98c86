#include "App/InputScript.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Engine/Content/JsonValues.h"

namespace App {

bool InputScript::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    const bool ok = ParseEvents(text, fileName, error);
    // The path may quote keys of the file, which may hold line breaks: the error stays one line.
    if (!ok) error = Engine::JsonValues::OneLine(error);
    return ok;
}

bool InputScript::ParseEvents(const std::string& text, const std::string& fileName, std::string& error) {
    _events.clear();
    _next = 0;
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
        if (!e.contains("t") || !e["t"].is_number() || e["t"].get<double>() < 0) {
            error = at + "/t: expected a number of seconds >= 0";
            return false;
        }
        ev.t = e["t"].get<double>();
        if (e.contains("joystick")) {
            const auto& j = e["joystick"];
            // [x, y] as floats: a number beyond a float's range is refused, not cast.
            if (!Engine::JsonValues::ReadVector2(j, ev.direction)) {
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
        } else {
            error = at + ": expected \"joystick\" or \"tap\"";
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

void InputScript::Apply(double gameTime, const Sinks& sinks) {
    while (_next < _events.size() && gameTime + 1e-9 >= _events[_next].t) {
        const InputEvent& e = _events[_next++];
        if (e.kind == InputEvent::Kind::Joystick) {
            if (sinks.joystick) sinks.joystick(e.direction);
        } else if (sinks.tap) {
            sinks.tap(e.path);
        }
    }
}

}  // namespace App

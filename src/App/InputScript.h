#pragma once
// A scripted input run (`--input FILE`): a JSON array of timed events, each applied in the
// first frame whose game time reaches its `t`:
//   {"t": 0.5, "joystick": [1, 0]}   hold the joystick in that direction until the next joystick event
//   {"t": 3,   "tap": "Canvas/Panel/Button"}   tap the canvas button at that object path
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace App {

struct InputEvent {
    double t = 0.0;
    enum class Kind { Joystick, Tap } kind = Kind::Joystick;
    Engine::Vector2 direction;
    std::string path;
};

class InputScript {
public:
    // Parses the script text; on failure returns false and sets `error` to one line naming
    // the file, the JSON path and what was expected.
    bool Parse(const std::string& text, const std::string& fileName, std::string& error);
    bool Load(const std::string& fileName, std::string& error);

    struct Sinks {
        std::function<void(Engine::Vector2)> joystick;
        std::function<void(const std::string&)> tap;
    };
    // Applies every event whose time has come (gameTime >= t), in file order.
    void Apply(double gameTime, const Sinks& sinks);
    bool Finished() const { return _next >= _events.size(); }
    const std::vector<InputEvent>& Events() const { return _events; }

private:
    bool ParseEvents(const std::string& text, const std::string& fileName, std::string& error);
    std::vector<InputEvent> _events;
    size_t _next = 0;
};

}  // namespace App

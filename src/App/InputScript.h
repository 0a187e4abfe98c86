#pragma once
// A scripted input run (`--input FILE`): a JSON array of timed events, each applied in the
// first frame whose game time reaches its `t`:
//   {"t": 0.5, "joystick": [1, 0]}   hold the joystick in that direction until the next joystick event
//   {"t": 3,   "tap": "Canvas/Panel/Button"}   tap the canvas button at that object path
//   {"t": 4,   "walkTo": [2, -3]}    walk there by the joystick, around what stands in the way
//   {"t": 9,   "walkTo": "KitchenA_A/playerTrade"}   the same, to a named place of the stage
// A joystick event ends a walk that is under way; a new walk replaces it.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace App {

struct InputEvent {
    double t = 0.0;
    enum class Kind { Joystick, Tap, WalkTo } kind = Kind::Joystick;
    Engine::Vector2 direction;  // joystick
    std::string path;           // tap; the place name of a walk, empty when it walks to `point`
    Engine::Vector2 point;      // walkTo
    size_t index = 0;           // its place in the file
};

class InputScript {
public:
    // Farthest a walk's point may lie from the origin on either axis: far beyond any stage,
    // well inside what a float holds.
    static constexpr double MaxCoordinate = 1e6;
    // "<key>/<place>": a building or zone key of letters, digits and underscores, and a place name.
    static bool IsPlace(const std::string& name);

    // Parses the script text; on failure returns false and sets `error` to one line naming
    // the file, the JSON path and what was expected.
    bool Parse(const std::string& text, const std::string& fileName, std::string& error);
    bool Load(const std::string& fileName, std::string& error);

    struct Sinks {
        std::function<void(Engine::Vector2)> joystick;
        std::function<void(const std::string&)> tap;
        std::function<void(const InputEvent&)> walkTo;
    };
    // Applies every event whose time has come (gameTime >= t), in file order.
    void Apply(double gameTime, const Sinks& sinks);
    bool Finished() const { return _next >= _events.size(); }
    const std::vector<InputEvent>& Events() const { return _events; }

    // "in.json: /3/walkTo": how errors about an event name it.
    std::string Where(const InputEvent& event, const char* field) const;
    // Checks every named place of the walks against the stage; false with `error` naming the
    // first event whose place the stage does not have.
    bool CheckPlaces(const std::function<bool(const std::string&)>& placeExists, std::string& error) const;

private:
    bool ParseEvents(const std::string& text, const std::string& fileName, std::string& error);
    std::vector<InputEvent> _events;
    std::string _fileName;
    size_t _next = 0;
};

}  // namespace App

// The input-script parser: any text is a script or one line of error naming the file, and a
// script written back out parses to the same events.
#include <nlohmann/json.hpp>

#include "App/InputScript.h"
#include "FuzzSupport.h"

using nlohmann::json;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    App::InputScript script;
    std::string error;
    if (!script.Parse(std::string(Fuzz::Bytes(data, size)), "input.json", error)) {
        // rfind from position 0 can match only at the very start, so this tests for a prefix
        // without searching the whole text.
        if (error.rfind("input.json: ", 0) != 0 || error.find('\n') != std::string::npos)
            Fuzz::Fail("an error that is not one line naming the file: " + error);
        return 0;
    }
    // The script is rebuilt from its parsed events alone, so anything Parse dropped or misread
    // shows up in the second parse.
    json written = json::array();
    for (const auto& e : script.Events()) {
        // Written as a negation so that NaN fails too: NaN >= 0 is false, while t < 0 would let it
        // through.
        if (!(e.t >= 0)) Fuzz::Fail("an event before the start of the run");
        if (e.kind == App::InputEvent::Kind::Joystick)
            written.push_back({{"t", e.t}, {"joystick", {e.direction.x, e.direction.y}}});
        else
            written.push_back({{"t", e.t}, {"tap", e.path}});
    }
    App::InputScript again;
    if (!again.Parse(written.dump(), "again.json", error)) Fuzz::Fail("a script written back out fails: " + error);
    // Must come before the loop, which indexes both lists by the first one's size.
    if (again.Events().size() != script.Events().size()) Fuzz::Fail("a script written back out lost events");
    for (size_t i = 0; i < script.Events().size(); ++i) {
        const auto &a = script.Events()[i], &b = again.Events()[i];
        // Exact comparison works because the JSON library prints enough digits for a number to
        // read back unchanged.
        if (a.t != b.t || a.kind != b.kind || a.path != b.path || a.direction.x != b.direction.x ||
            a.direction.y != b.direction.y)
            Fuzz::Fail("a script written back out holds other events");
    }
    return 0;
}

/*
 * Reads optional fields from parsed JSON into typed variables and reports values of the wrong kind
 * by their JSON path. The readers share one pattern: look up the key, return true with the target
 * untouched when it is absent, report and return false when the type is wrong, otherwise store the
 * value. Because absence counts as success, a caller can chain its own limit check with && and it
 * then runs on the default too.
 */
#include "Engine/Render/JsonChecks.h"

#include "Engine/Content/JsonValues.h"

#include "Engine/Render/SpriteCatalog.h"

namespace Engine::RenderContent {

// The root's path is the empty string, so a top-level key "smoke" gives "/smoke" and its "size"
// field gives "/smoke/size".
std::string JsonChecks::Path(const std::string& parent, std::string_view key) {
    return parent + "/" + JsonValues::PointerToken(key);
}

bool JsonChecks::Number(const nlohmann::json& obj, const std::string& path, const char* key, float& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number()) {
        Error(Path(path, key), "expected a number");
        return false;
    }
    out = it->get<float>();
    return true;
}

bool JsonChecks::Int(const nlohmann::json& obj, const std::string& path, const char* key, int& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    // The JSON library keeps the written kind of number: 12 passes, while 12.0 is stored as a
    // float and is refused.
    if (!it->is_number_integer()) {
        Error(Path(path, key), "expected an integer");
        return false;
    }
    out = it->get<int>();
    return true;
}

bool JsonChecks::Bool(const nlohmann::json& obj, const std::string& path, const char* key, bool& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) {
        Error(Path(path, key), "expected true or false");
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool JsonChecks::String(const nlohmann::json& obj, const std::string& path, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_string()) {
        Error(Path(path, key), "expected a string");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool JsonChecks::Vec2(const nlohmann::json& obj, const std::string& path, const char* key, Vector2& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (it->is_number()) {  // one number means the same on both axes
        out = {it->get<float>(), it->get<float>()};
        return true;
    }
    // The size test must come before the element reads, because operator[] on a const array does
    // not check its bounds.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        Error(Path(path, key), "expected [x, y]");
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

bool JsonChecks::Range(const nlohmann::json& obj, const std::string& path, const char* key, Vector2& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    // A single number is a range of zero width: 2 becomes {2, 2}.
    if (it->is_number()) {
        out = {it->get<float>(), it->get<float>()};
        return true;
    }
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        Error(Path(path, key), "expected a number or [min, max]");
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    // Equal ends pass. Users of a range rely on this order, as ParticleSystem::Play does when it
    // hands both ends to a uniform distribution.
    if (out.x > out.y) {
        Error(Path(path, key), "min is greater than max");
        return false;
    }
    return true;
}

bool JsonChecks::ColorField(const nlohmann::json& obj, const std::string& path, const char* key, Color& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!ParseColor(*it, out)) {
        Error(Path(path, key), "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1");
        return false;
    }
    return true;
}

void JsonChecks::UnknownKeys(const nlohmann::json& obj, const std::string& path,
                             std::initializer_list<const char*> known) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool found = false;
        // The comparison is by text and case-sensitive. One object can yield several errors, one
        // for each unlisted key.
        for (const char* k : known) found = found || it.key() == k;
        if (!found) Error(Path(path, it.key()), "unknown field");
    }
}

}  // namespace Engine::RenderContent

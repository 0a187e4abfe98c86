/*
 * Turns a JSON object of icon numbers and sprite names into a lookup table and gives access to the
 * table of the current world. Parsing keeps going past a bad entry and reports it. Current and
 * Install work on the same catalog slot, so an installed sheet is what the next Current call
 * returns.
 */
#include "Engine/UI/IconSheet.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "Engine/Content/JsonValues.h"
#include "Engine/Core/World.h"

namespace Engine {

// The pointer leads into the map, so it must not be kept past an Install that replaces this sheet.
const std::string* IconSheet::SpriteFor(int index) const {
    auto it = _sprites.find(index);
    return it == _sprites.end() ? nullptr : &it->second;
}

IconSheet IconSheet::FromJson(const nlohmann::json& doc, std::string_view fileName, std::vector<std::string>& errors) {
    std::map<int, std::string> sprites;
    auto fail = [&](std::string_view path, std::string_view what) {
        errors.push_back(std::string(fileName) + ": " + std::string(path) + ": " + std::string(what));
    };
    if (!doc.is_object()) {
        fail("/", "expected an object of icon index -> sprite name");
        return IconSheet{};
    }
    for (const auto& [key, value] : doc.items()) {
        // Appended, not "/" + token: GCC 12 at -O3 reports a false -Wrestrict overlap in
        // operator+(const char*, std::string&&).
        std::string path = "/";
        path += JsonValues::PointerToken(key);
        // from_chars leaves this -1 when the key has no digits. A key such as "12a" stops before
        // its end and one too large for int sets ec, so both are reported and skipped.
        int index = -1;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
        // Only the plain decimal form: "007" and "7" must not both claim icon 7.
        bool canonical = !key.empty() && (key.size() == 1 || key[0] != '0');
        if (!canonical || ec != std::errc{} || end != key.data() + key.size() || index < 0) {
            fail(path, "expected an icon index (a whole number 0 or above)");
            continue;
        }
        if (!value.is_string()) {
            fail(path, "expected a string");
            continue;
        }
        const auto& name = value.get_ref<const std::string&>();
        if (name.empty()) {
            fail(path, "expected a sprite name, got an empty string");
            continue;
        }
        sprites.emplace(index, name);
    }
    return IconSheet{std::move(sprites)};
}

const IconSheet& IconSheet::Current() { return World::Current().Catalogs().Get<IconSheet>(); }
void IconSheet::Install(IconSheet sheet) { World::Current().Catalogs().Get<IconSheet>() = std::move(sheet); }

}  // namespace Engine

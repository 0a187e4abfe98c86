/*
 * Reads sprite definitions from JSON, checks them and keeps the good ones by name. Load first has
 * ReadDef fill a definition for each entry, with ReadParts reading its parts and calling ReadDef
 * again for inline ones. CheckReferences then drops sprites whose named parts are unknown or form
 * a loop, and the rest move into the catalogue. Problems are collected through JsonChecks, and a
 * step tells whether it succeeded by comparing the error count before and after. One bad sprite
 * therefore does not keep the others out, and Load can return false after adding some.
 */
#include "Engine/Render/SpriteCatalog.h"

#include "Engine/Content/JsonValues.h"

#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "Engine/Core/World.h"
#include "Engine/Render/JsonChecks.h"

namespace Engine {

using RenderContent::JsonChecks;

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The match is exact, including case, and the output is untouched when no name fits.
bool ParseShapeName(const std::string& s, SpriteShape& out) {
    static const std::pair<const char*, SpriteShape> names[] = {{"roundedRect", SpriteShape::RoundedRect},
                                                                {"circle", SpriteShape::Circle},
                                                                {"ellipse", SpriteShape::Ellipse},
                                                                {"shadow", SpriteShape::Shadow},
                                                                {"triangle", SpriteShape::Triangle}};
    for (const auto& [n, v] : names)
        if (s == n) {
            out = v;
            return true;
        }
    return false;
}

// Reads the drawing part of a sprite or an inline part: emoji, shape or parts.
bool ReadDef(const nlohmann::json& j, const std::string& path, JsonChecks& c, SpriteDef& def, bool allowParts);

// Goes on after a faulty part, so one load reports the problems of all of them.
bool ReadParts(const nlohmann::json& arr, const std::string& path, JsonChecks& c, SpriteDef& def) {
    if (!arr.is_array() || arr.empty()) {
        c.Error(path, "expected a non-empty list of parts");
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < arr.size(); ++i) {
        const auto& pj = arr[i];
        std::string pp = path + "/" + std::to_string(i);
        if (!pj.is_object()) {
            c.Error(pp, "expected an object");
            ok = false;
            continue;
        }
        c.UnknownKeys(pj, pp,
                      {"sprite", "emoji", "shape", "size", "radius", "fill", "fill2", "outline", "outlineWidth",
                       "offset", "scale", "rotation", "tint"});
        SpritePart part;
        int before = c.ErrorCount();
        c.String(pj, pp, "sprite", part.sprite);
        c.Vec2(pj, pp, "offset", part.offset);
        c.Vec2(pj, pp, "scale", part.scale);
        c.Number(pj, pp, "rotation", part.rotation);
        c.ColorField(pj, pp, "tint", part.tint);
        bool hasInline = pj.contains("emoji") || pj.contains("shape");
        // True when both are missing or both are given. An "emoji" together with a "shape" passes
        // here and is caught by the count in ReadDef.
        if (part.sprite.empty() == !hasInline) {
            c.Error(pp, "a part names exactly one of \"sprite\", \"emoji\" or \"shape\"");
        } else if (hasInline) {
            part.inlineDef = std::make_shared<SpriteDef>();
            // An inline part is described by the same object, so its size and colours are read
            // from the keys beside its offset and scale.
            ReadDef(pj, pp, c, *part.inlineDef, false);
        }
        if (c.ErrorCount() != before) ok = false;
        def.parts.push_back(std::move(part));
    }
    return ok;
}

bool ReadDef(const nlohmann::json& j, const std::string& path, JsonChecks& c, SpriteDef& def, bool allowParts) {
    int before = c.ErrorCount();
    // Counts the kinds present. "parts" counts only for a whole sprite, not for an inline part.
    int kinds = int(j.contains("emoji")) + int(j.contains("shape")) + int(allowParts && j.contains("parts"));
    if (kinds != 1) {
        c.Error(path, allowParts ? "a sprite has exactly one of \"emoji\", \"shape\" or \"parts\""
                                 : "a part has exactly one of \"emoji\" or \"shape\"");
        return false;
    }
    // The test for the key keeps an absent "emoji" from being reported as an empty one.
    if (c.String(j, path, "emoji", def.emoji) && j.contains("emoji") && def.emoji.empty())
        c.Error(JsonChecks::Path(path, "emoji"), "must not be empty");
    std::string shape;
    if (c.String(j, path, "shape", shape) && j.contains("shape") && !ParseShapeName(shape, def.shape))
        c.Error(JsonChecks::Path(path, "shape"),
                "unknown shape \"" + shape + "\" (roundedRect, circle, ellipse, shadow, triangle)");
    c.Vec2(j, path, "size", def.size);
    c.Number(j, path, "radius", def.radius);
    c.ColorField(j, path, "fill", def.fill);
    c.ColorField(j, path, "fill2", def.fill2);
    c.ColorField(j, path, "outline", def.outline);
    c.Number(j, path, "outlineWidth", def.outlineWidth);
    if (j.contains("parts")) ReadParts(j["parts"], JsonChecks::Path(path, "parts"), c, def);
    bool needsSize = def.IsShape() || def.IsComposition();
    // Checked only when nothing else was wrong, so a malformed size is not reported a second time
    // as missing or not positive.
    if (needsSize && c.ErrorCount() == before && (def.size.x <= 0.f || def.size.y <= 0.f))
        c.Error(JsonChecks::Path(path, "size"),
                j.contains("size") ? "must be positive" : "is required for shapes and compositions");
    // Shapes and compositions are baked at this size, so one at the limit takes 2048 * 2048 * 4
    // bytes, or 16 MiB.
    if (def.size.x > 2048.f || def.size.y > 2048.f)
        c.Error(JsonChecks::Path(path, "size"), "is larger than 2048 pixels");
    if (def.radius < 0.f || def.outlineWidth < 0.f) c.Error(path, "radius and outlineWidth must not be negative");
    return c.ErrorCount() == before;
}

// Depth-first check that every named part exists and that no sprite contains itself.
void CheckReferences(std::map<std::string, SpriteDef, std::less<>>& sprites, JsonChecks& c) {
    // Bad names are only marked during the walk and erased after it. Erasing at once would break
    // the references into the map, and a sprite using a bad one would be told that it is unknown.
    std::set<std::string> bad;
    std::function<bool(const std::string&, std::vector<std::string>&)> visit =
        [&](const std::string& name, std::vector<std::string>& stack) -> bool {
        const SpriteDef& d = sprites.at(name);
        for (size_t i = 0; i < d.parts.size(); ++i) {
            const std::string& ref = d.parts[i].sprite;
            if (ref.empty()) continue;
            // The index fits the JSON list, because a sprite with a part skipped by ReadParts has
            // an error and was not kept.
            std::string pp =
                JsonChecks::Path(JsonChecks::Path("", name), "parts") + "/" + std::to_string(i) + "/sprite";
            // Only sprites of the same load are searched, so a part cannot name one that an
            // earlier load added.
            if (!sprites.contains(ref)) {
                c.Error(pp, "unknown sprite \"" + ref + "\"");
                return false;
            }
            // The stack holds the path from the starting sprite down to here. With a containing b
            // and b containing a, it is {a, b} when a turns up again. Popping after each visit
            // lets a sprite use the same part twice side by side.
            if (std::find(stack.begin(), stack.end(), ref) != stack.end()) {
                c.Error(pp, "\"" + ref + "\" contains itself");
                return false;
            }
            stack.push_back(ref);
            bool ok = visit(ref, stack);
            stack.pop_back();
            // Failure passes up the path, so a sprite is also dropped when a part of its part is
            // bad.
            if (!ok) return false;
        }
        return true;
    };
    for (const auto& [name, def] : sprites) {
        std::vector<std::string> stack{name};
        if (!visit(name, stack)) bad.insert(name);
    }
    for (const auto& n : bad) sprites.erase(n);
}
}  // namespace

// Takes a hex string or a list of numbers. On failure it returns false and leaves the output as it
// was.
bool ParseColor(const nlohmann::json& v, Color& out) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // Seven characters are a hash and three byte pairs, nine add alpha.
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        int bytes[4] = {0, 0, 0, 255};
        // "#ff8000" runs three times and gives 255, 128, 0, with alpha left at 255.
        for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            bytes[i] = hi * 16 + lo;
        }
        out = Color::FromBytes(uint8_t(bytes[0]), uint8_t(bytes[1]), uint8_t(bytes[2]), uint8_t(bytes[3]));
        return true;
    }
    // Numbers run from 0 to 1, and a list of three keeps alpha at 1.
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            c[i] = v[i].get<float>();
            if (c[i] < 0.f || c[i] > 1.f) return false;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

bool SpriteCatalog::Load(const nlohmann::json& root, std::vector<std::string>& errors, std::string_view file) {
    JsonChecks c(file, errors);
    if (!root.is_object()) {
        c.Error("", "expected an object of sprites by name");
        return false;
    }
    std::map<std::string, SpriteDef, std::less<>> loaded;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key().starts_with("_")) continue;  // "_comment" and friends
        std::string path = JsonChecks::Path("", it.key());
        if (!it->is_object()) {
            c.Error(path, "expected an object");
            continue;
        }
        // Taken before the key check, so whatever that reports also counts against this sprite.
        int before = c.ErrorCount();
        c.UnknownKeys(*it, path,
                      {"emoji", "shape", "parts", "size", "radius", "fill", "fill2", "outline", "outlineWidth",
                       "pixelsPerUnit", "pivot"});
        SpriteDef def;
        def.name = it.key();
        ReadDef(*it, path, c, def, true);
        c.Number(*it, path, "pixelsPerUnit", def.pixelsPerUnit);
        if (def.pixelsPerUnit <= 0.f) c.Error(JsonChecks::Path(path, "pixelsPerUnit"), "must be positive");
        c.Vec2(*it, path, "pivot", def.pivot);
        if (c.ErrorCount() == before) loaded.emplace(def.name, std::move(def));
    }
    CheckReferences(loaded, c);
    // A sprite of the same name is replaced, while older ones that this load does not name stay.
    for (auto& [name, def] : loaded) _sprites[name] = std::move(def);
    // Raised even when there were errors, since good sprites may still have been added or
    // replaced.
    ++_generation;
    return c.ErrorCount() == 0;
}

bool SpriteCatalog::LoadFile(const std::string& path, std::vector<std::string>& errors) {
    nlohmann::json j;
    // A file that cannot be read leaves the catalogue and its generation unchanged.
    return JsonValues::ReadFile(path, j, errors) && Load(j, errors, path);
}

// Pointers returned by Find end here.
void SpriteCatalog::Clear() {
    _sprites.clear();
    ++_generation;
}

void SpriteCatalog::CheckName(std::string_view field, const std::string& name,
                              std::vector<std::string>& problems) const {
    // An empty name means no sprite and is fine. With an empty catalogue there is nothing to check
    // against, so no name is reported.
    if (name.empty() || Find(name) || _sprites.empty()) return;
    problems.push_back(std::string(field) + ": expected a sprite of sprites.json, got \"" + name + "\"");
}

// The pointer leads into the catalogue itself, so a later load that replaces this sprite changes
// what it shows.
const SpriteDef* SpriteCatalog::Find(std::string_view name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteCatalog::Names() const {
    std::vector<std::string> out;
    for (const auto& [n, d] : _sprites) out.push_back(n);
    return out;
}

// BakeComposition finds named parts through this, so the right world has to be current while
// baking.
SpriteCatalog& SpriteCatalog::Current() { return World::Current().Catalogs().Get<SpriteCatalog>(); }

const SpriteCatalog& SpriteCatalog::In(const Catalogs& catalogs) {
    // One shared empty catalogue lets the function return a reference in every case; Find on it
    // gives null and CheckName reports nothing.
    static const SpriteCatalog none;
    const SpriteCatalog* found = catalogs.Find<SpriteCatalog>();
    return found ? *found : none;
}

}  // namespace Engine

#pragma once
// Every sprite by name, as content/sprites.json describes it: an emoji sequence, a drawn
// shape, or a composition of other sprites. The renderer bakes each one into a texture once;
// game code only ever names them.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Core/Math.h"

namespace Engine {

class Catalogs;
struct SectionFile;

enum class SpriteShape { None, RoundedRect, Circle, Ellipse, Shadow, Triangle };

struct SpritePart;

struct SpriteDef {
    std::string name;
    std::string emoji;  // a UTF-8 sequence (joined sequences allowed)
    SpriteShape shape = SpriteShape::None;
    std::vector<SpritePart> parts;  // a composition when not empty
    Vector2 size;                   // pixels; shapes and compositions need it, emoji have their own
    float radius = 0.f;             // rounded-rect corner radius in pixels
    Color fill = Color::White();
    Color fill2 = Color::Clear();  // bottom colour of a vertical gradient (clear: none)
    Color outline = Color::Clear();
    float outlineWidth = 0.f;
    float pixelsPerUnit = 128.f;  // world size = pixel size / pixelsPerUnit
    Vector2 pivot{.5f, .5f};      // 0,0 bottom-left .. 1,1 top-right

    bool IsEmoji() const { return !emoji.empty(); }
    bool IsShape() const { return shape != SpriteShape::None; }
    bool IsComposition() const { return !parts.empty(); }
};

// One layer of a composition: another sprite by name, or an inline emoji/shape.
struct SpritePart {
    std::string sprite;  // a sprite of the catalog, or empty for `inlineDef`
    std::shared_ptr<SpriteDef> inlineDef;
    Vector2 offset;  // pixels from the centre, +y up
    Vector2 scale{1.f, 1.f};
    float rotation = 0.f;  // degrees, counter-clockwise
    Color tint = Color::White();
};

class SpriteCatalog {
public:
    // Reads a parsed sprites file. Every problem becomes one line "file: /json/path: message"
    // in `errors`; the sprites that are sound are kept. Returns true when there was no error.
    bool Load(const nlohmann::json& root, std::vector<std::string>& errors,
              std::string_view file = "content/sprites.json");
    // Reads and parses the file itself (tests and tools use this).
    bool LoadFile(const std::string& path, std::vector<std::string>& errors);
    void Clear();

    const SpriteDef* Find(std::string_view name) const;
    // For content checks: a problem line "<field>: expected a sprite of sprites.json, got ..."
    // when `name` is set but not in the catalog. Says nothing while the catalog is empty (a
    // content set without sprites cannot judge names).
    void CheckName(std::string_view field, const std::string& name, std::vector<std::string>& problems) const;
    std::vector<std::string> Names() const;
    bool Empty() const { return _sprites.empty(); }
    // Changes whenever the catalog does, so a renderer knows to bake again.
    int Generation() const { return _generation; }

    // The current world's catalog, and a content set's (empty when it has none).
    static SpriteCatalog& Current();
    static const SpriteCatalog& In(const Catalogs& catalogs);
    // The loader of its content section (see ContentSections): fills the set's catalogs.
    static void LoadSection(const nlohmann::json& doc, const SectionFile& file, std::vector<std::string>& errors);

private:
    std::map<std::string, SpriteDef, std::less<>> _sprites;
    int _generation = 0;
};

// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1. Returns false on anything else.
bool ParseColor(const nlohmann::json& value, Color& out);

}  // namespace Engine

#pragma once
// One-shot particle effects by name, as content/particles.json describes them.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Core/Math.h"

namespace Engine {

class Catalogs;
struct SectionFile;
class SpriteCatalog;

struct ParticleEffectDef {
    std::string name;
    int count = 12;
    Vector2 lifetime{.4f, .8f};  // seconds, [min, max]
    Vector2 speed{2.f, 4.f};     // world units per second, [min, max]
    float direction = 90.f;      // degrees, 90 is up
    float spread = 360.f;        // full cone angle in degrees around the direction
    float gravity = 0.f;         // world units per second squared, pulling down
    std::vector<Color> colors;   // over the lifetime, evenly spaced; none means white
    std::string sprite;          // a catalog sprite, or empty for soft dots
    Vector2 size{.25f, .05f};    // world units at birth and at death
    float spin = 0.f;            // degrees per second, random sign
    std::string sortingLayer = "Effects";
};

class ParticleCatalog {
public:
    // Same contract as the sprite catalog: errors as "file: /path: message", sound effects kept.
    // Sprite names are checked against `sprites` when given and not empty.
    bool Load(const nlohmann::json& root, std::vector<std::string>& errors,
              std::string_view file = "content/particles.json", const SpriteCatalog* sprites = nullptr);
    bool LoadFile(const std::string& path, std::vector<std::string>& errors, const SpriteCatalog* sprites = nullptr);
    void Clear() { _effects.clear(); }
    const ParticleEffectDef* Find(std::string_view name) const;
    // For content checks: a problem line "<field>: expected an effect of particles.json, got
    // ..." when `name` is set but unknown; silent while the catalog is empty.
    void CheckName(std::string_view field, const std::string& name, std::vector<std::string>& problems) const;
    std::vector<std::string> Names() const;

    // The current world's catalog, and a content set's (empty when it has none).
    static ParticleCatalog& Current();
    static const ParticleCatalog& In(const Catalogs& catalogs);
    // The loader of its content section (see ContentSections); the set's sprites are in by then.
    static void LoadSection(const nlohmann::json& doc, const SectionFile& file, std::vector<std::string>& errors);

private:
    std::map<std::string, ParticleEffectDef, std::less<>> _effects;
};

}  // namespace Engine

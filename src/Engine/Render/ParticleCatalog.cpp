/*
 * Turns the JSON object of particle effects into definitions that are looked up by name. Load
 * checks one effect at a time through JsonChecks and stores it only if it added no error, so one
 * bad effect does not hold back the others. Loading adds to or replaces what is already there and
 * does not clear it first. ParticleSystem asks for definitions by name through Current, while
 * content checks use In and CheckName on a given set.
 */
#include "Engine/Render/ParticleCatalog.h"

#include "Engine/Content/JsonValues.h"

#include <fstream>
#include <map>

#include "Engine/Core/World.h"
#include "Engine/Render/JsonChecks.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/SpriteCatalog.h"

namespace Engine {

using RenderContent::JsonChecks;

bool ParticleCatalog::Load(const nlohmann::json& root, std::vector<std::string>& errors, std::string_view file,
                           const SpriteCatalog* sprites) {
    JsonChecks c(file, errors);
    if (!root.is_object()) {
        c.Error("", "expected an object of effects by name");
        return false;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        // Keys that begin with an underscore are skipped without any check, so they can hold notes
        // or other data.
        if (it.key().starts_with("_")) continue;
        const std::string path = JsonChecks::Path("", it.key());
        const auto& j = *it;
        if (!j.is_object()) {
            c.Error(path, "expected an object");
            continue;
        }
        // The error count at the start of this effect; comparing with it below tells whether this
        // effect, not an earlier one, failed.
        const int before = c.ErrorCount();
        c.UnknownKeys(j, path,
                      {"count", "lifetime", "speed", "direction", "spread", "gravity", "colors", "sprite", "size",
                       "spin", "sortingLayer"});
        ParticleEffectDef d;
        d.name = it.key();
        // The limit is tested only when the read succeeded, so a wrong type gives one error and
        // not two. An absent count passes with its default of 12.
        if (c.Int(j, path, "count", d.count) && (d.count < 1 || d.count > 1000))
            c.Error(JsonChecks::Path(path, "count"), "must be between 1 and 1000");
        // Range has already ensured min <= max, so testing the minimum covers both ends. Zero must
        // stay out because drawing divides a particle's age by its lifetime.
        if (c.Range(j, path, "lifetime", d.lifetime) && d.lifetime.x <= 0.f)
            c.Error(JsonChecks::Path(path, "lifetime"), "must be positive");
        c.Range(j, path, "speed", d.speed);
        c.Number(j, path, "direction", d.direction);
        c.Number(j, path, "spread", d.spread);
        c.Number(j, path, "gravity", d.gravity);
        c.Number(j, path, "spin", d.spin);
        c.Vec2(j, path, "size", d.size);
        // Without a sprite catalog, or with an empty one, the name is accepted unchecked.
        if (c.String(j, path, "sprite", d.sprite) && !d.sprite.empty() && sprites && !sprites->Empty() &&
            !sprites->Find(d.sprite))
            c.Error(JsonChecks::Path(path, "sprite"), "unknown sprite \"" + d.sprite + "\"");
        if (c.String(j, path, "sortingLayer", d.sortingLayer) && SortingLayers::IndexOf(d.sortingLayer) < 0)
            c.Error(JsonChecks::Path(path, "sortingLayer"), "unknown sorting layer \"" + d.sortingLayer + "\"");
        if (j.contains("colors")) {
            const auto& cj = j["colors"];
            const std::string cp = JsonChecks::Path(path, "colors");
            if (!cj.is_array() || cj.empty()) {
                c.Error(cp, "expected a non-empty list of colours");
            } else {
                d.colors.clear();
                for (size_t i = 0; i < cj.size(); ++i) {
                    Color col;
                    if (!ParseColor(cj[i], col))
                        c.Error(cp + "/" + std::to_string(i),
                                "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1");
                    // A colour that failed to parse is pushed too, which does no harm: its error
                    // keeps the whole effect out of the catalog.
                    d.colors.push_back(col);
                }
            }
        }
        // A failed effect leaves an earlier definition of the same name in place. Using d.name
        // beside the move works because operator[] copies the key before the assignment empties d.
        if (c.ErrorCount() == before) _effects[d.name] = std::move(d);
    }
    return c.ErrorCount() == 0;
}

bool ParticleCatalog::LoadFile(const std::string& path, std::vector<std::string>& errors,
                               const SpriteCatalog* sprites) {
    nlohmann::json j;
    // A file that cannot be read stops here, and Load is not run on the empty value.
    return JsonValues::ReadFile(path, j, errors) && Load(j, errors, path, sprites);
}

const ParticleEffectDef* ParticleCatalog::Find(std::string_view name) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = _effects.find(name);
    return it == _effects.end() ? nullptr : &it->second;
}

void ParticleCatalog::CheckName(std::string_view field, const std::string& name,
                                std::vector<std::string>& problems) const {
    if (name.empty() || Find(name) || _effects.empty()) return;
    problems.push_back(std::string(field) + ": expected an effect of particles.json, got \"" + name + "\"");
}

std::vector<std::string> ParticleCatalog::Names() const {
    std::vector<std::string> out;
    for (const auto& [n, d] : _effects) out.push_back(n);
    return out;
}

ParticleCatalog& ParticleCatalog::Current() { return World::Current().Catalogs().Get<ParticleCatalog>(); }

const ParticleCatalog& ParticleCatalog::In(const Catalogs& catalogs) {
    // One shared empty catalog stands in when the set has none, so callers get a valid reference
    // and their lookups simply find nothing.
    static const ParticleCatalog none;
    const ParticleCatalog* found = catalogs.Find<ParticleCatalog>();
    return found ? *found : none;
}

}  // namespace Engine

/*
 * Turns a JSON description of layers, tags and ignored layer pairs into catalog entries. Apply
 * works in two phases: it first checks the whole document into local variables while collecting
 * errors, then writes to the catalogs only if there were none. Layers have to be read before the
 * ignored pairs, because the pairs are resolved by layer name. ApplyFile adds reading and parsing
 * in front, and the tag lookups read what the last successful Apply left in the current world.
 */
#include "Engine/Physics/PhysicsSettings.h"

#include <array>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Core/Layers.h"
#include "Engine/Core/TypeSlots.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"

namespace Engine {

namespace {
struct DefinedTags {
    std::vector<std::string> names;
};
std::vector<std::string>& TagTable() { return World::Current().Catalogs().Get<DefinedTags>().names; }

// Collects errors instead of stopping at the first, so one run reports everything wrong with a
// document.
class Checker {
public:
    explicit Checker(std::string_view file) : _file(file) {}
    void Error(const std::string& pointer, const std::string& what) {
        // File "a.json" and pointer "/layers/3" give "a.json: /layers/3: " and then the message;
        // an empty pointer means the document as a whole and drops the middle part.
        _errors.push_back(_file + ": " + (pointer.empty() ? std::string() : pointer + ": ") + what);
    }
    // Moves the list out, so this has to be the last use of the checker.
    std::vector<std::string> Take() { return std::move(_errors); }
    bool Ok() const { return _errors.empty(); }

private:
    std::string _file;
    std::vector<std::string> _errors;
};

std::string Quote(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

std::vector<std::string> PhysicsSettings::Apply(const nlohmann::json& settings, std::string_view fileName) {
    return Apply(settings, fileName, World::Current().Catalogs());
}

std::vector<std::string> PhysicsSettings::Apply(const nlohmann::json& settings, std::string_view fileName,
                                                Catalogs& catalogs) {
    Checker check(fileName);
    if (!settings.is_object()) {
        check.Error("", "expected an object");
        return check.Take();
    }
    // A misspelt key counts as an error and so blocks the whole set, rather than being silently
    // skipped.
    for (const auto& [key, value] : settings.items())
        if (key != "layers" && key != "tags" && key != "ignoreLayerCollisions") check.Error("/" + key, "unknown field");

    // Layers: the index in the list is the layer number.
    std::array<std::string, Layers::Count> layers{};
    // Filled in beforehand so that an empty layer list is valid and pairs can still name
    // "Default".
    layers[0] = "Default";
    // Returns -1 for an unknown name and also for an empty one, which would otherwise match the
    // first unused slot.
    auto layerIndex = [&layers](const std::string& name) {
        for (int i = 0; i < Layers::Count; ++i)
            if (!name.empty() && layers[static_cast<size_t>(i)] == name) return i;
        return -1;
    };
    // Presence is tested first because operator[] on a const JSON object must not be given a
    // missing key.
    if (!settings.contains("layers")) {
        check.Error("/layers", "missing");
    } else if (const auto& list = settings["layers"]; !list.is_array()) {
        check.Error("/layers", "expected a list of layer names");
    } else if (list.size() > static_cast<size_t>(Layers::Count)) {
        check.Error("/layers", "at most " + std::to_string(Layers::Count) + " layers");
    } else {
        for (size_t i = 0; i < list.size(); ++i) {
            std::string at = "/layers/" + std::to_string(i);
            if (!list[i].is_string()) {
                check.Error(at, "expected a string");
                continue;
            }
            std::string name = list[i].get<std::string>();
            if (i == 0 && name != "Default") {
                check.Error(at, "layer 0 must be \"Default\"");
                continue;
            }
            // Empty names may repeat, as they mark unused numbers. Entry 0 is exempt because
            // "Default" is already in the table; in ["Default", "A", "A"] the error lands on
            // /layers/2.
            if (!name.empty() && layerIndex(name) >= 0 && i != 0) {
                check.Error(at, "layer " + Quote(name) + " is defined twice");
                continue;
            }
            layers[i] = name;
        }
    }

    std::vector<std::string> tags;
    if (settings.contains("tags")) {
        const auto& list = settings["tags"];
        if (!list.is_array())
            check.Error("/tags", "expected a list of tag names");
        else
            for (size_t i = 0; i < list.size(); ++i) {
                std::string at = "/tags/" + std::to_string(i);
                if (!list[i].is_string() || list[i].get<std::string>().empty()) {
                    check.Error(at, "expected a tag name");
                    continue;
                }
                // Repeated tags are kept as they come; IsTagDefined stops at the first match, so
                // they do no harm.
                tags.push_back(list[i].get<std::string>());
            }
    }

    std::vector<std::pair<int, int>> ignored;
    if (settings.contains("ignoreLayerCollisions")) {
        const auto& list = settings["ignoreLayerCollisions"];
        if (!list.is_array())
            check.Error("/ignoreLayerCollisions", "expected a list of layer-name pairs");
        else
            for (size_t i = 0; i < list.size(); ++i) {
                std::string at = "/ignoreLayerCollisions/" + std::to_string(i);
                const auto& pair = list[i];
                if (!pair.is_array() || pair.size() != 2) {
                    check.Error(at, "expected two layer names");
                    continue;
                }
                // Both ends are looked up even if the first fails, so each bad name gets its own
                // error. A pair may name one layer twice, which stops that layer from touching
                // itself.
                int ends[2] = {-1, -1};
                for (size_t k = 0; k < 2; ++k) {
                    std::string endAt = at + "/" + std::to_string(k);
                    if (!pair[k].is_string())
                        check.Error(endAt, "expected a string");
                    else if ((ends[k] = layerIndex(pair[k].get<std::string>())) < 0)
                        check.Error(endAt, "unknown layer " + Quote(pair[k].get<std::string>()));
                }
                if (ends[0] >= 0 && ends[1] >= 0) ignored.emplace_back(ends[0], ends[1]);
            }
    }

    if (!check.Ok()) return check.Take();  // a broken set leaves the old one in place

    LayerTable& table = catalogs.Get<LayerTable>();
    // Old names are cleared first, or layers absent from the new list would survive.
    table.Clear();
    for (int i = 1; i < Layers::Count; ++i)
        if (!layers[static_cast<size_t>(i)].empty()) table.Define(i, layers[static_cast<size_t>(i)]);
    catalogs.Get<DefinedTags>().names = std::move(tags);
    LayerCollisionMatrix& matrix = catalogs.Get<LayerCollisionMatrix>();
    // Starts again from all pairs touching, so that pairs ignored by earlier settings do not
    // linger.
    matrix.Reset();
    for (auto [a, b] : ignored) matrix.Ignore(a, b, true);
    return {};
}

std::vector<std::string> PhysicsSettings::ApplyFile(const std::filesystem::path& path, std::string_view fileName) {
    std::ifstream in(path);
    if (!in) return {std::string(fileName) + ": cannot be read"};
    // The final false turns parse exceptions off; bad JSON then comes back as a discarded value,
    // tested next.
    nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (settings.is_discarded()) return {std::string(fileName) + ": not valid JSON"};
    return Apply(settings, fileName);
}

// This refers to the live list, so copy it if it must outlast another Apply.
const std::vector<std::string>& PhysicsSettings::Tags() { return TagTable(); }

bool PhysicsSettings::IsTagDefined(std::string_view tag) {
    // Collider2D::Tag falls back to this name, so it is accepted without being listed.
    if (tag == "Untagged") return true;
    for (const auto& t : TagTable())
        if (t == tag) return true;
    return false;
}

}  // namespace Engine

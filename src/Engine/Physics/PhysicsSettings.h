#pragma once
// The physics settings from content: layer names, tags and the layer collision matrix.
//
//   { "layers": ["Default", "Collision", ...],          // index = layer number, "" = unused
//     "tags": ["Player", "Monster"],
//     "ignoreLayerCollisions": [["Monster", "Monster"], ...] }
//
// A settings set with any error changes nothing; every error names the file and the field.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Catalogs;
struct SectionFile;

class PhysicsSettings {
public:
    // Checks `settings` and, when it has no errors, fills the layer table, the tag list and the
    // collision matrix of `catalogs` (a content set's). Returns the errors
    // ("content/physics.json: /layers/3: expected a string").
    static std::vector<std::string> Apply(const nlohmann::json& settings, std::string_view fileName,
                                          Catalogs& catalogs);
    // The same into the current world's catalogs.
    static std::vector<std::string> Apply(const nlohmann::json& settings, std::string_view fileName);
    // Reads and applies a settings file; a file that is missing or not JSON is an error too.
    static std::vector<std::string> ApplyFile(const std::filesystem::path& path, std::string_view fileName);

    // Tags known from the current world's content; "Untagged" always is.
    static const std::vector<std::string>& Tags();
    static bool IsTagDefined(std::string_view tag);

    // The loader of its content section (see ContentSections): fills the set's catalogs.
    static void LoadSection(const nlohmann::json& doc, const SectionFile& file, std::vector<std::string>& errors);
};

}  // namespace Engine

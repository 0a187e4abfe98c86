#pragma once
// The inline-icon sheet: <sprite=N> in a label draws the sprite the sheet names for N.
// Content keeps it in content/icons.json as {"158": "coin", ...}; the content loader parses
// the file with FromJson into the set's catalogs.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

struct SectionFile;

class IconSheet {
public:
    IconSheet() = default;
    explicit IconSheet(std::map<int, std::string> sprites) : _sprites(std::move(sprites)) {}

    // Null when the sheet has no icon for `index`.
    const std::string* SpriteFor(int index) const;
    const std::map<int, std::string>& Sprites() const { return _sprites; }

    // Reads a parsed icons file. Every problem becomes one line in `errors` naming the file
    // and the JSON path ("content/icons.json: /158: expected a string"); the good entries
    // are kept, so one typo does not blank every icon.
    static IconSheet FromJson(const nlohmann::json& doc, std::string_view fileName, std::vector<std::string>& errors);

    // The sheet labels draw with: the current world's content's (empty when it has none).
    static const IconSheet& Current();
    // Replaces the current world's sheet.
    static void Install(IconSheet sheet);
    // The loader of its content section (see ContentSections): fills the set's catalogs.
    static void LoadSection(const nlohmann::json& doc, const SectionFile& file, std::vector<std::string>& errors);

private:
    std::map<int, std::string> _sprites;
};

}  // namespace Engine

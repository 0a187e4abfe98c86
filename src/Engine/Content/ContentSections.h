#pragma once
// Other systems read their own content files (physics settings, sprites, sounds, animations,
// ...). Each names its file pattern and loader in its library's type list
// (TypeRegistry::AddSection), and the content set calls the loader for every matching file it
// finds, before templates and scenes are checked (so layer names from the physics settings are
// known by then). The content set knows none of them by name.
//
//   types.AddSection("sprites.json", &SpriteCatalog::LoadSection);
//   types.AddSection("animations/*.json", &AnimatorControllerLibrary::LoadSection);
//
// A loader gets the parsed file, where it is and the catalogs of the set being loaded (what it
// reads goes there), and an error list; each error it adds is one line
// "/json/path: what was expected", and the content set puts the file name in front.
//
// A required section (added with `required` true) is one that templates and
// scenes lean on: a content folder with objects that lacks its file, or whose file does not
// parse, is reported in that one line and checked no further, since every later check would
// only echo the gap (each layer name unknown, each sprite missing).
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Engine {

class Catalogs;

// The file a section loader is called for.
struct SectionFile {
    const std::string& relativePath;  // inside the content folder: "animations/player.json"
    Catalogs& catalogs;               // of the set being loaded
};

class ContentSections {
public:
    using Loader =
        std::function<void(const nlohmann::json& document, const SectionFile& file, std::vector<std::string>& errors)>;
    struct Section {
        std::string pattern;  // a path relative to the content folder; "*" matches within one name
        Loader loader;
        bool required = false;
    };
    // Whether `relativePath` ("animations/player.json") matches `pattern`.
    static bool Matches(const std::string& pattern, const std::string& relativePath);
};

}  // namespace Engine

#pragma once
// Other systems read their own content files (physics settings, sprites, sounds, animations,
// ...). They plug a loader in here, once, and the content set calls it for every matching file
// it finds, before templates and scenes are checked (so layer names from the physics settings
// are known by then). The content set knows none of them by name.
//
//   ContentSections::Register("sprites.json", LoadSprites);
//   ContentSections::Register("animations/*.json", LoadAnimation);
//
// A loader gets the parsed file, where it is and the catalogs of the set being loaded (what it
// reads goes there), and an error list; each error it adds is one line
// "/json/path: what was expected", and the content set puts the file name in front.
//
// A required section (CANNERY_REGISTER_REQUIRED_CONTENT_SECTION) is one that templates and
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
    static bool Register(std::string pattern, Loader loader, bool required = false);
    static void Unregister(const std::string& pattern);  // tests take their loaders back out
    static const std::vector<Section>& All();
    // Whether `relativePath` ("animations/player.json") matches `pattern`.
    static bool Matches(const std::string& pattern, const std::string& relativePath);
};

}  // namespace Engine

// At namespace scope in the system's .cpp: CANNERY_REGISTER_CONTENT_SECTION("sounds.json", LoadSounds);
#define CANNERY_REGISTER_CONTENT_SECTION(Pattern, Fn)                                                       \
    [[maybe_unused]] static const bool CANNERY_CONTENT_SECTION_CONCAT(cannery_content_section_, __LINE__) = \
        ::Engine::ContentSections::Register(Pattern, Fn)
#define CANNERY_REGISTER_REQUIRED_CONTENT_SECTION(Pattern, Fn)                                              \
    [[maybe_unused]] static const bool CANNERY_CONTENT_SECTION_CONCAT(cannery_content_section_, __LINE__) = \
        ::Engine::ContentSections::Register(Pattern, Fn, true)
#define CANNERY_CONTENT_SECTION_CONCAT_INNER(a, b) a##b
#define CANNERY_CONTENT_SECTION_CONCAT(a, b) CANNERY_CONTENT_SECTION_CONCAT_INNER(a, b)

/*
 * Loads a content folder into a temporary set, using the same type registration as a game run, and
 * reports the loader's errors without starting a scene.
 */
#include "App/ContentCheck.h"

#include <ostream>

#include "App/ContentTypes.h"
#include "Engine/Content/ContentSet.h"

namespace App {

int ValidateContent(const std::string& contentDir, std::ostream& out) {
    Engine::TypeRegistry types;
    RegisterContentTypes(types);
    Engine::ContentSet content(types);
    const auto& errors = content.Load(contentDir);
    for (const auto& line : errors) out << line << '\n';
    if (!errors.empty()) {
        // One error prints "1 content error", two print "2 content errors".
        out << errors.size() << (errors.size() == 1 ? " content error\n" : " content errors\n");
        return 3;
    }
    out << "content OK\n";
    return 0;
}

}  // namespace App

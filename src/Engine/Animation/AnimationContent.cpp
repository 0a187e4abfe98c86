// Animator controllers come from content/animations/<name>.json; the file stem names them.
#include <filesystem>

#include "Engine/Animation/AnimatorControllerLibrary.h"
#include "Engine/Animation/AnimatorControllerLoader.h"
#include "Engine/Content/ContentSections.h"
#include "Engine/Content/SectionErrors.h"
#include "Engine/Core/TypeSlots.h"

namespace Engine {

void AnimatorControllerLibrary::LoadSection(const nlohmann::json& doc, const SectionFile& file,
                                            std::vector<std::string>& errors) {
    std::vector<std::string> lines;
    // Folders are dropped: "a/walk.json" and "b/walk.json" both give "walk".
    std::string name = std::filesystem::path(file.relativePath).stem().string();
    // Messages go to a local list first, so the prefix step handles this file's lines and not
    // earlier errors.
    auto controller = AnimatorControllerLoader::Load(doc, "", name, lines);
    AppendWithoutEmptyFilePrefix(lines, errors);
    // A file that gives no controller registers nothing; an animator naming it logs an error on
    // lookup.
    if (controller) file.catalogs.Get<AnimatorControllerLibrary>().Register(controller);
}

}  // namespace Engine

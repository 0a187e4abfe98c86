// The inline-icon sheet of rich text comes from content/icons.json when the content set loads.
#include "Engine/Content/ContentSections.h"
#include "Engine/Content/SectionErrors.h"
#include "Engine/Core/TypeSlots.h"
#include "Engine/UI/IconSheet.h"

namespace Engine {

void IconSheet::LoadSection(const nlohmann::json& doc, const SectionFile& file, std::vector<std::string>& errors) {
    std::vector<std::string> lines;
    file.catalogs.Get<IconSheet>() = IconSheet::FromJson(doc, "", lines);
    AppendWithoutEmptyFilePrefix(lines, errors);
}

}  // namespace Engine

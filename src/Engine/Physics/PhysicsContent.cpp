// The layer table, tags and collision matrix come from content/physics.json when the content
// set loads, before templates are checked against the layer names.
#include "Engine/Content/ContentSections.h"
#include "Engine/Content/SectionErrors.h"
#include "Engine/Physics/PhysicsSettings.h"

namespace Engine {

void PhysicsSettings::LoadSection(const nlohmann::json& doc, const SectionFile& file,
                                  std::vector<std::string>& errors) {
    AppendWithoutEmptyFilePrefix(Apply(doc, "", file.catalogs), errors);
}

}  // namespace Engine

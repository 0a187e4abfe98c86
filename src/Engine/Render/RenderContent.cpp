// Sprites and particle effects come from content/sprites.json and content/particles.json
// when the content set loads; the renderer bakes the sprites on its next frame.
#include "Engine/Content/ContentSections.h"
#include "Engine/Content/SectionErrors.h"
#include "Engine/Core/TypeSlots.h"
#include "Engine/Render/ParticleCatalog.h"
#include "Engine/Render/SpriteCatalog.h"

namespace Engine {

void SpriteCatalog::LoadSection(const nlohmann::json& doc, const SectionFile& file, std::vector<std::string>& errors) {
    std::vector<std::string> lines;
    file.catalogs.Get<SpriteCatalog>().Load(doc, lines, "");
    AppendWithoutEmptyFilePrefix(lines, errors);
}

// Sections run in the order they were added: the sprites are in by now, so the effects' sprite
// names are checked against them.
void ParticleCatalog::LoadSection(const nlohmann::json& doc, const SectionFile& file,
                                  std::vector<std::string>& errors) {
    std::vector<std::string> lines;
    file.catalogs.Get<ParticleCatalog>().Load(doc, lines, "", &file.catalogs.Get<SpriteCatalog>());
    AppendWithoutEmptyFilePrefix(lines, errors);
}

}  // namespace Engine

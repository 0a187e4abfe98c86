// Sprites and particle effects come from content/sprites.json and content/particles.json
// when the content set loads; the renderer bakes the sprites on its next frame.
#include "Engine/Content/ContentSections.h"
#include "Engine/Content/SectionErrors.h"
#include "Engine/Render/ParticleCatalog.h"
#include "Engine/Render/SpriteCatalog.h"

namespace Engine {
namespace {

void LoadSpritesSection(const nlohmann::json& doc, std::vector<std::string>& errors) {
    std::vector<std::string> lines;
    SpriteCatalog::Load(doc, lines, "");
    AppendWithoutEmptyFilePrefix(lines, errors);
}

void LoadParticlesSection(const nlohmann::json& doc, std::vector<std::string>& errors) {
    std::vector<std::string> lines;
    ParticleCatalog::Load(doc, lines, "");
    AppendWithoutEmptyFilePrefix(lines, errors);
}

}  // namespace

CANNERY_REGISTER_REQUIRED_CONTENT_SECTION("sprites.json", LoadSpritesSection);
CANNERY_REGISTER_REQUIRED_CONTENT_SECTION("particles.json", LoadParticlesSection);

}  // namespace Engine

// The effect clips and the music are synthesised from content/sounds.json when the content
// set loads, into the default bank that the game's sound player reads.
#include "Engine/Audio/SoundBank.h"
#include "Engine/Content/ContentSections.h"
#include "Engine/Content/SectionErrors.h"

namespace Engine {
namespace {

void LoadSoundsSection(const nlohmann::json& doc, std::vector<std::string>& errors) {
    std::vector<std::string> lines;
    SoundBank bank;
    bank.Load(doc, "", lines);
    AppendWithoutEmptyFilePrefix(lines, errors);
    SoundBank::Default() = std::move(bank);
}

}  // namespace

SoundBank& SoundBank::Default() {
    static SoundBank bank;
    return bank;
}

CANNERY_REGISTER_REQUIRED_CONTENT_SECTION("sounds.json", LoadSoundsSection);

}  // namespace Engine
